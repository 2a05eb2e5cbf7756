/*
 * Works out which panel covers the screen, then either names it or closes it. Both public
 * functions rely on topPanel, which asks the live objects afresh on each call and keeps no state,
 * so a panel opened or closed elsewhere is noticed. The first match wins, so the order of its
 * checks decides which panel counts as topmost. Closing goes through the panel's own controller
 * and handles one panel per call.
 */
#include "scenes/ModalPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/GDPRManager.h"
#include "services/HouseAdScreens.h"
#include "ui/GameUIController.h"
#include "ui/RatingPanelManager.h"
#include "ui/RatingPlugins.h"

namespace Scenes {
namespace {

enum class Panel { None, Interstitial, Rewarded, Consent, Rating, Settings };

// One manager with its menu active in the hierarchy is enough; a manager whose menu is not set is
// passed over.
bool consentOpen(platform::Engine& engine) {
    for (const GDPRManager* consent : engine.findObjectsOfType<GDPRManager>())
        if (consent->PrivacyMenu && consent->PrivacyMenu->activeInHierarchy()) return true;
    return false;
}

// In drawing order from the top: the consent canvas lies over the house ads, which lie over the rating
// prompt, which lies over the play screen.
Panel topPanel(platform::Engine& engine) {
    if (consentOpen(engine)) return Panel::Consent;
    if (const auto* ads = engine.findObjectOfType<HouseAdScreens>()) {
        if (ads->interstitialOpen()) return Panel::Interstitial;
        if (ads->videoOpen()) return Panel::Rewarded;
    }
    if (const RatingPlugins* rating = RatingPlugins::Instance(); rating && rating->ratingShown())
        return Panel::Rating;
    if (GameUIController::instance && GameUIController::instance->settingsOpen()) return Panel::Settings;
    return Panel::None;
}

}  // namespace

std::optional<std::string> topModalPanel(platform::Engine& engine) {
    switch (topPanel(engine)) {
        case Panel::Interstitial:
            return "interstitial";
        case Panel::Rewarded:
            return "rewarded";
        case Panel::Consent:
            return "consent";
        case Panel::Rating:
            return "rating";
        case Panel::Settings:
            return "settings";
        case Panel::None:
            return std::nullopt;
    }
    return std::nullopt;
}

bool closeTopModalPanel(platform::Engine& engine) {
    // May be null, but it is used only in the two cases topPanel returns after finding a
    // HouseAdScreens itself.
    auto* ads = engine.findObjectOfType<HouseAdScreens>();
    switch (topPanel(engine)) {
        case Panel::Interstitial:
            if (!ads->interstitial.close || !ads->interstitial.close->activeInHierarchy()) return false;
            ads->closeInterstitial();
            return true;
        case Panel::Rewarded:
            ads->closeVideo();
            return true;
        case Panel::Rating:
            // topPanel asked RatingPlugins, not this manager, so its instance needs a check of its
            // own.
            if (!RatingPanelManager::Instance()) return false;
            RatingPanelManager::Instance()->OnCloseClick();
            return true;
        case Panel::Settings:
            GameUIController::instance->closeSettings();
            return true;
        case Panel::Consent:
        case Panel::None:
            return false;
    }
    return false;
}

}  // namespace Scenes
