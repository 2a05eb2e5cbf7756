/*
 * Lights the chosen number of stars, stores it as the panel's grade and unlocks the confirm
 * button, which stays locked while nothing is chosen.
 */
#include "ui/StarChanging.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/Log.h"
#include "ui/RatingPanelManager.h"

namespace {
constexpr int kStarCount = 5;
constexpr int kFirstLitChild = 5;
}  // namespace

void StarChanging::start() {
    Stars.clear();
    for (int i = 0; i < kStarCount; ++i)
        if (platform::GameObject* star = gameObject().child(kFirstLitChild + i)) Stars.push_back(star);
    dimAll();
}

void StarChanging::dimAll() {
    for (platform::GameObject* star : Stars) star->setActive(false);
    if (OKBtn) OKBtn->setInteractable(false);
}

void StarChanging::ChangeStar(int index) {
    if (index < 1 || index > kStarCount) Log::e("Star index out of range.");
    // Stars are numbered from 1 but stored from 0: an index of 3 lights entries 0, 1 and 2 and
    // puts out 3 and 4.
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i) Stars[static_cast<std::size_t>(i)]->setActive(i < index);
    if (RatingPanelManager* panel = RatingPanelManager::Instance()) panel->grade = index;
    if (OKBtn) OKBtn->setInteractable(true);
}

void StarChanging::onPanelHidden() {
    Log::i("RATING", "panel hidden, stars cleared");
    dimAll();
}
