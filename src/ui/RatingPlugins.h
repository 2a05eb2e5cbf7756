// The one rating panel of the run: created at start-up on an object that survives scene switches, shown
// by whichever scene asks (after a win by the rules, or from the start page's button) and hidden again.
// The panel is the named template "RatingCanvas".
// Depends on the engine and ui/RatingPanelManager.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "shared/GameState.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

using OnRatingOkBtnClick = std::function<void(int grade)>;
using OnRatingClose = std::function<void()>;
using OnRatingPanelCloseClick = std::function<void()>;

class RatingPlugins : public platform::Component {
public:
    static RatingPlugins* Instance() { return _instance; }

    // The run-at-load hook: the "RatingPlugins" object, this component and the hidden panel under it.
    static void InitRatingPlugins(platform::Engine& engine);

    platform::GameObject* ratingCanvas = nullptr;
    OnRatingPanelCloseClick closeClick;
    int grade = 0;

    void ShowRating();
    void DisableRating();
    bool ratingShown() const;

    // A scene's initRating: its answer and close handlers replace the earlier scene's.
    static void listen(OnRatingOkBtnClick onAnswer, OnRatingClose onClose);
    // A scene's onRate: hides the panel; an answer of 1, 2 or 5 stars ends the automatic prompts. The
    // panel itself sent a five-star answer to the store, so the player gets one store page.
    static void recordAnswer(int starCount);

    // Today's local date, "yyyyMMdd", for the prompt's once-a-day rule; a check may set another clock.
    static inline EngineOwned<std::function<std::string()>> today;
    static std::string getToday();

protected:
    void onDestroy() override;

private:
    static inline EngineOwned<RatingPlugins*> _instance;
};
