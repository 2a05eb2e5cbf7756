// The start scene's interface root: opens on the page the play scene asked for ("LoadStartSceneMode"),
// switches between the start page and the selection page, leaves for the play scene or the editor, and goes
// back one page on the desktop's Esc. Children by position: 1 the start page, 2 the selection page (whose
// 1, 2 and 3 are the chapter, level and "My levels" panels). Depends on the engine, audio/ and progress/.
#pragma once

#include <optional>
#include <string>

#include "start/Singleton.h"

namespace StartScene {

// Which pages a stored mode shows; an empty entry is left as the scene has it.
struct PageVisibility {
    std::optional<bool> startPage;
    std::optional<bool> selectedPage;
    std::optional<bool> chapterPanel;
    std::optional<bool> levelPanel;
    std::optional<bool> myLevelsPanel;

    bool operator==(const PageVisibility&) const = default;
};

class UICanvasManager : public Singleton<UICanvasManager> {
public:
    static PageVisibility pagesForMode(int mode);

    platform::GameObject* startPageGO = nullptr;
    platform::GameObject* selectedPageGO = nullptr;
    platform::GameObject* chapterPageGO = nullptr;
    platform::GameObject* levelPageGO = nullptr;
    platform::GameObject* myLevelsPageGO = nullptr;

    void ShowStartPage();
    void ShowSelectedPage();
    // The player's own levels, on the selection page in place of the chapters.
    void ShowMyLevels();
    void EnterGameScene();
    // The editor on a blank level.
    void OpenEditor();
    void QuitApp();
    void GoFacebook();
    // The start page's rating button: the rating panel whatever the rules say.
    void OnRatingClick();
    void initRating();
    void onRate(int starCount);
    void onRatingClose() {}

    // One page back: level panel to chapters, chapters and "My levels" to the start page; nothing on the
    // start page.
    // True when it went back.
    bool GoBack();

    // "start", "chapters", "levels" or "mylevels": the page on show; empty when none is.
    std::string shownPage() const;

protected:
    void start() override;
    void onApplicationQuit() override;
};

// The "button" click sound of every navigation press.
void playButtonSound();

}  // namespace StartScene
