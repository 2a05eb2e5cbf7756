// The play scene's controller: picks and loads the level, prepares it, releases the character on the
// first release after drawing, and runs the timed win and fail sequences. Statics carry over reloads of
// the scene, not to a new engine.
#pragma once

#include <optional>
#include <string>

#include "gameplay/InputHelper.h"
#include "level/LevelEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "shared/GameState.h"

namespace platform {
class Collider2D;
class Sprite;
}  // namespace platform
class DrawingManager;
class InkController;
class Level;
class PlayAreaCapture;
class TutorialSetting;
class PlayerLevelRecorder;

// The level tells it of contacts as the LevelEvents listener.
class GameController : public platform::Component, public LevelEvents {
public:
    static inline EngineOwned<GameController*> instance;
    Level* currentLevel = nullptr;
    DrawingManager* drawingManager = nullptr;
    InkController* inkController = nullptr;
    platform::Template effectTargetShow;
    platform::Template effectTargetShow2;
    platform::Template effectTargetHide;
    platform::Template effectTargetBomb;
    platform::Template effectCharacterBomb;
    int currentLevelIndex = 0;
    bool isWin = false;
    static inline EngineOwned<int> adsCounter = 0;
    static inline EngineOwned<int> tutorialShowLevelIndex = -1;
    PlayAreaCapture* screenShotCapture = nullptr;
    platform::Collider2D* screenShotRegion = nullptr;
    // A player's level's best win is kept as its solution (optional).
    PlayerLevelRecorder* playerLevelRecorder = nullptr;
    InputHelper inputHelper;
    static inline EngineOwned<int> preLevel = -1;
    static inline EngineOwned<int> retryCount = 0;
    bool isFirstTouchUp = true;

    void initInput();
    bool dealDemo();
    // A stored level that does not exist falls back to the first unsolved one (logged, and stored).
    void setLevel();
    // Whether level `levelIndex` (1..the level count) has a level file.
    static bool levelExists(platform::Engine& engine, int levelIndex);
    // Why level `levelIndex` cannot be played (no file, or a file the loader refuses, with its problem), or
    // nothing when it can; menus ask before they leave, so a refused level never opens an empty scene.
    static std::optional<std::string> levelRefusal(platform::Engine& engine, int levelIndex);
    // False when its file is there but refused: the problem is logged and the open screen's toast says so.
    // A missing level opens, as the play scene falls back to a playable one.
    static bool levelOpens(platform::Engine& engine, int levelIndex);
    void loadLevel(const std::string& levelName);
    // The ink budget a level's hint gives it: 2.5 ink per dash of each stroke's picture, over 0.3. Nothing
    // when the hint has no dash, and the level keeps the ink controller's own budget.
    static std::optional<int> hintInkBudget(const TutorialSetting& tutorial);
    void initGame();
    void showTutorial();
    void onTouchUp(platform::Vector3 position);
    void makeRigidbodyGo();
    void onCharacterMeetTarget(platform::GameObject& characterObj, platform::GameObject& targetObj) override;
    void onCharacterMeetEdges(platform::GameObject& characterObj, platform::GameObject& edgesObj) override;
    static void addAdsCounterAndDealAds();
    void StartScreenShot() override {}
    // The editor edges of the play screen follow the level.
    void onLevelPlaced(float y) override;
    void onScreenShotFinish(std::shared_ptr<platform::Sprite> s);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    template <class F>
    void after(float seconds, F callback);
    void recordResultAndOpenWinDialog();
    int firstPlayableLevel();
    void deriveInkBudget();
    void decideHint();

    // The character was lost: a second edge contact in the same step must not run the sequence again.
    bool isLost = false;
};
