// The play screen's controller: the HUD (level label, remaining ink, hint button), the win and fail dialogs,
// the toast, the gate to the next chapter, hints (free on early levels, for a video later) and the screen's
// navigation. One per load of the play scene; the scene data binds its buttons to the handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "shared/GameState.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace platform
class FailDialog;
class InkController;
class Toast;
class WinDialog;

class GameUIController : public platform::Component {
public:
    static inline EngineOwned<GameUIController*> instance;

    InkController* inkController = nullptr;
    platform::Text* levelLable = nullptr;
    platform::Text* inkNumber = nullptr;
    // Remaining ink, 0..1.
    platform::Slider* inkBar = nullptr;
    WinDialog* winDialog = nullptr;
    FailDialog* failDialog = nullptr;
    platform::GameObject* eitorEdges = nullptr;
    Toast* toast = nullptr;
    std::vector<platform::GameObject*> adsButtons;
    platform::Image* HintIconInTopBar = nullptr;
    std::shared_ptr<platform::Sprite> HintIconWithVideo;
    std::shared_ptr<platform::Sprite> HintIconWithoutVideo;
    platform::GameObject* rateBg = nullptr;
    platform::GameObject* highLightHint = nullptr;
    platform::RectTransform* topMenu = nullptr;
    platform::RectTransform* inkContent = nullptr;
    // The small menu with the music and sound switches.
    platform::GameObject* settingsMenu = nullptr;

    // --- Called by the game controller and the ink meter ---------------------------------------------
    void showWinDialog();
    void showFailDialog();
    void dealAdsButtonWhenTutorialValid();
    void onInkUsing(int used);
    void showToast(const std::string& info);
    static int getChapterNeededStar(int index);
    bool canPlayNextLevel();
    bool needHighLightHintInGame() const;
    bool dealDemo();
    void setHintAndReload();
    // The rating prompt: the backdrop at the win's contact, the prompt by its rules 3.5 s later.
    void dealRateBg();
    void dealRate();
    void showRateDialog();
    void initRating();
    void onRate(int starCount);
    void onRatingClose() {}

    // --- Bound to the screen's buttons ------------------------------------------------------------
    void nextLevel();
    void RestartInEditor();
    void demoOnHomeClick();
    void getHintViaVideoAdsInGame();
    void getHintViaVideoAdsInFailDialog();
    void getHintViaVideoAdsInWinDialog() { getHintViaVideoAdsInFailDialog(); }
    void showHint();
    void openSettings();
    void closeSettings();
    bool settingsOpen() const;

    // --- What the HUD shows, for the run summary and checks -------------------------------------------
    std::string levelLabelText() const;
    std::string inkText() const;
    float inkBarValue() const;

protected:
    void awake() override { instance = this; }
    void start() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    int currentLevel() const;
    // A player's level ends where it was chosen, with the packaged levels' progress untouched.
    void backToMyLevels();
    bool startHintVideo();
    // Runs `grant` as long after the video started as the player waits for a hint.
    void afterVideo(void (GameUIController::*grant)());
    void initHintIconInTopBar();
    void setLevelLabel(std::string text);
    void setInk(float bar, std::string text);
};
