/*
 * Wires the rating panel's two buttons and passes the player's choice to the listeners of the
 * scene that opened it. The grade is written from outside, by the star row, and read here on
 * confirm. Closing also hides the panel through RatingPlugins, while confirming leaves the hiding
 * to the answer listener.
 */
#include "ui/RatingPanelManager.h"

#include "ui/LinkOpener.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "progress/GameConfig.h"
#include "progress/Log.h"

void RatingPanelManager::start() {
    ratingPanel = gameObject().child(1);
    platform::GameObject* close = ratingPanel ? ratingPanel->child(0) : nullptr;
    platform::GameObject* ok = ratingPanel ? ratingPanel->child(1) : nullptr;
    CloseBtn = close ? close->getComponent<platform::Button>() : nullptr;
    OKBtn = ok ? ok->getComponent<platform::Button>() : nullptr;
    // The listeners hold a checked handle, not a bare this, so a click that arrives after this
    // component is gone does nothing.
    platform::Handle<RatingPanelManager> self = this;
    if (CloseBtn) CloseBtn->addListener([self] {
        if (self) self->OnCloseClick();
    });
    if (OKBtn) OKBtn->addListener([self] {
        if (self) self->OnOKClick();
    });
}

void RatingPanelManager::onDestroy() {
    // Clears the pointer only while it still names this object, so a newer panel stays registered.
    if (_instance == this) _instance = nullptr;
}

// A five-star answer leads to the store here; the scene's answer handler only records it, so the player
// gets one store page.
void RatingPanelManager::OnOKClick() {
    if (grade == 5) {
        const std::string url = GameConfig::GAME_APPSTORE_URL(engine());
        LinkOpener::open(engine(), url, "store page");
        if (ratingBtnClick) ratingBtnClick(5);
        return;
    }
    if (ratingBtnClick) ratingBtnClick(grade);
    Log::i(std::to_string(grade));
}

void RatingPanelManager::OnCloseClick() {
    if (ratingClose) ratingClose();
    if (RatingPlugins* plugins = RatingPlugins::Instance()) plugins->DisableRating();
}
