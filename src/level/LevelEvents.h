// What the level's pieces tell the play screen above them: the character's contacts, the screenshot
// region reached, where the level placed itself. The level owns this and knows no more of the play screen;
// the play screen's controller is the listener while it lives.
#pragma once

#include "shared/GameState.h"

namespace platform {
class GameObject;
}

class LevelEvents {
public:
    // The running play screen's listener; null when there is none.
    static inline EngineOwned<LevelEvents*> listener;

    virtual void onCharacterMeetTarget(platform::GameObject& characterObj,
                                       platform::GameObject& targetObj) = 0;
    virtual void onCharacterMeetEdges(platform::GameObject& characterObj, platform::GameObject& edgesObj) = 0;
    virtual void StartScreenShot() = 0;
    // The level moved to height `y` to fit the screen; what frames the level follows it.
    virtual void onLevelPlaced(float y) = 0;

protected:
    ~LevelEvents() = default;
};
