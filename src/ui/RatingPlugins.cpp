/*
 * Owns the single rating panel and switches it on and off for the scenes. A scene first registers
 * its handlers through listen, then shows the panel; its answer handler passes the grade to
 * recordAnswer, which hides the panel and may switch off later prompts. Handlers live on the panel
 * manager, so listen does nothing while that has no instance.
 */
#include "ui/RatingPlugins.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "ui/RatingPanelManager.h"
#include "ui/StarChanging.h"

void RatingPlugins::InitRatingPlugins(platform::Engine& engine) {
    platform::GameObject& owner = engine.createObject("RatingPlugins");
    // The panel is created under this object, so making the owner persistent carries both across
    // scene switches.
    owner.setPersistent(true);
    _instance = &owner.addComponent<RatingPlugins>();
    platform::GameObject& panel = engine.instantiate(engine.loadTemplate("RatingCanvas"), &owner);
    panel.setActive(false);
    _instance->ratingCanvas = &panel;
}

void RatingPlugins::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void RatingPlugins::ShowRating() {
    if (ratingCanvas) ratingCanvas->setActive(true);
}

void RatingPlugins::DisableRating() {
    // Keeps the last grade here on every hiding, whether the player confirmed or closed.
    if (RatingPanelManager* panel = RatingPanelManager::Instance()) grade = panel->grade;
    if (closeClick) closeClick();
    if (!ratingCanvas) return;
    if (auto* stars = ratingCanvas->getComponentInChildren<StarChanging>(true)) stars->onPanelHidden();
    ratingCanvas->setActive(false);
}

bool RatingPlugins::ratingShown() const { return ratingCanvas && ratingCanvas->activeInHierarchy(); }

std::string RatingPlugins::getToday() { return today.get() ? today.get()() : GameDataManager::getDateString(); }

void RatingPlugins::listen(OnRatingOkBtnClick onAnswer, OnRatingClose onClose) {
    RatingPanelManager* panel = RatingPanelManager::Instance();
    if (!panel) return;
    panel->ratingBtnClick = std::move(onAnswer);
    panel->ratingClose = std::move(onClose);
}

void RatingPlugins::recordAnswer(int starCount) {
    Log::i("onRate " + std::to_string(starCount));
    if (RatingPlugins* rating = Instance()) rating->DisableRating();
    // The panel is already hidden by now, so a 3 or 4 closes it as well but leaves the prompt flag
    // as it was.
    if (starCount == 3 || starCount == 4) return;
    GameDataManager::instance().setNeedRate(false);
}
