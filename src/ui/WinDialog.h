// The dialog a won level ends with: the stars revealed one by one with a sound each, one marker per level
// of the chapter (lit when solved) and the chapter's star counter with its progress fill.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class WinDialog : public platform::Component {
public:
    static constexpr int kMaxStars = 3;
    static constexpr float kShowStarsAfter = 0.1f;
    static constexpr float kStarInterval = 0.3f;
    static constexpr float kEffectAfterStar = 0.25f;

    // One level marker; its child "Light" is lit for a solved level.
    platform::Template lightTemplate;
    platform::GameObject* finishLevelInSameChapterContainer = nullptr;
    // The chapter's stars so far: a fill of 0..1 and the counter "sum / most".
    platform::Image* finishLevelProgress = nullptr;
    platform::Text* finishLevelText = nullptr;
    // The empty places the stars land on; each goes when its star comes (optional).
    platform::GameObject* starSlots = nullptr;
    // The first three children are the stars, and their effects; all inactive at first.
    platform::GameObject* starsContainer = nullptr;
    platform::GameObject* StarsEffectContainer = nullptr;
    // The hint-for-a-video button, hidden after a perfect solution.
    platform::GameObject* adsButton = nullptr;
    // What tells of the chapter (its level markers and stars), and the next button's label.
    std::vector<platform::GameObject*> chapterRows;
    platform::Text* nextLabel = nullptr;

    // Called right after the dialog's object was activated, with the level just won and its grade.
    void show(int levelIndex, int starCount);
    // A player's level is in no chapter, and next leads back to "My levels".
    void showPlayersLevel(int starCount);
    void showStars(int starCount);
    void showFinishLevelsCount(int levelIndex);
    bool hasNextLevel() const;

    // Stars on show so far.
    int starsShown() const;

private:
    friend class StarsStepByStep;
    void revealGrade(int starCount);
    void revealStar(int index);
    void revealStarEffect(int index);
};
