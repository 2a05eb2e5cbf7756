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
    chosen_ = 0;
    light(0);
    if (OKBtn) OKBtn->setInteractable(false);
}

void StarChanging::light(int count) {
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i) Stars[static_cast<std::size_t>(i)]->setActive(i < count);
}

void StarChanging::previewStars(int count) { light(count); }

void StarChanging::endPreview() { light(chosen_); }

void StarChanging::ChangeStar(int index) {
    if (index < 1 || index > kStarCount) Log::e("Star index out of range.");
    chosen_ = index;
    light(index);
    if (RatingPanelManager* panel = RatingPanelManager::Instance()) panel->grade = index;
    if (OKBtn) OKBtn->setInteractable(true);
}

void StarChanging::onPanelHidden() {
    Log::i("RATING", "panel hidden, stars cleared");
    dimAll();
}
