// The start scene's frame: the boot step, the page the stored mode opens, page switching and the way
// back, the mode the app leaves at quitting, and the settings group's fold.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "StartFixture.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "progress/CustomPrefs.h"
#include "scenes/AudioSwitches.h"
#include "start/BackKey.h"
#include "shared/NameNumber.h"
#include "start/StartPageSetting.h"
#include "start/UICanvasManager.h"

namespace start_test {
namespace {

struct ModeCase {
    std::string name;
    // An empty value differs from a stored 0: it tests the scene with the key absent, as on a
    // first launch.
    std::optional<int> mode;  // none: nothing stored
    // Expected state of each panel, in the order in which the test checks them; a row of the table
    // fills them by position.
    bool startPage, selectedPage, chapterPanel, levelPanel, myLevelsPanel;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class StartMode : public StartMenus, public testing::WithParamInterface<ModeCase> {};

TEST_P(StartMode, OpensThePagesTheTableNames) {
    const ModeCase& c = GetParam();
    if (c.mode) storeMode(*c.mode);
    open();
    // Reads each object's own switch, not whether it can be seen. In the mode 0 row the chapter
    // panel is on while the selected page is off, which a check of visibility could not tell from
    // a panel that is off.
    EXPECT_EQ(at(kStartPage).activeSelf(), c.startPage);
    EXPECT_EQ(at(kSelected).activeSelf(), c.selectedPage);
    EXPECT_EQ(at(kChapters).activeSelf(), c.chapterPanel);
    EXPECT_EQ(at(kLevels).activeSelf(), c.levelPanel);
    EXPECT_EQ(at(kMyLevels).activeSelf(), c.myLevelsPanel);
}

// Any other value leaves the panels as the scene has them: the chapter panel on, the level panel off.
INSTANTIATE_TEST_SUITE_P(Cases, StartMode,
                         testing::Values(ModeCase{"firstLaunch", std::nullopt, true, false, true, false, false},
                                         ModeCase{"mode0", 0, true, false, true, false, false},
                                         ModeCase{"mode1ChapterList", 1, false, true, true, false, false},
                                         ModeCase{"mode2LevelList", 2, false, true, false, true, false},
                                         // A player's level's end: the player's levels.
                                         ModeCase{"mode3MyLevels", 3, false, true, false, false, true},
                                         ModeCase{"mode5", 5, true, false, true, false, false},
                                         ModeCase{"modeMinus1", -1, true, false, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(StartModeTable, OtherValuesTouchOnlyTheTwoPages) {
    using ::StartScene::PageVisibility;
    using ::StartScene::UICanvasManager;
    // An empty entry means that the panel is left as it is. Mode 7 sets the two pages only, while
    // mode 2 below gives a value for all five.
    EXPECT_EQ(UICanvasManager::pagesForMode(7), (PageVisibility{true, false, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(UICanvasManager::pagesForMode(2), (PageVisibility{false, true, false, true, false}));
}

struct NameCase {
    std::string name;
    std::string objectName;
    int number;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameNumber : public testing::TestWithParam<NameCase> {};

// Digits from anywhere in the name are joined in order, so "Lv1_Tile2" gives 12 and not 1 or 2. A
// name without digits and a number too large for an int both give 0.
TEST_P(NameNumber, KeepsOnlyTheDigits) {
    EXPECT_EQ(::StartScene::numberFromName(GetParam().objectName), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameNumber,
                         testing::Values(NameCase{"endsInTen", "Chapter10", 10},
                                         NameCase{"digitsInTwoPlaces", "Lv1_Tile2", 12},
                                         NameCase{"leadingZeros", "Level007", 7},
                                         NameCase{"noDigits", "Level", 0},
                                         NameCase{"tooLongForAnInt", "Chapter99999999999", 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartMenus, BootMakesThePictureFolderLogsAndOpensTheStartScene) {
    const auto folder = harness->dataDir() / "screenshot";
    // Removes the folder if it is there, so that finding it after open() proves the boot step made
    // it.
    std::filesystem::remove_all(folder);
    open();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    const auto& infos = harness->infos();
    // The logged text is the word "path" with the folder following directly, without a space, and
    // with a slash at the end; the search needs the whole line to match.
    EXPECT_NE(std::find(infos.begin(), infos.end(), "path" + harness->dataDir().string() + "/screenshot/"),
              infos.end());
}

TEST_F(StartMenus, BootWithTheFolderThereStillLogsAndSwitches) {
    // The inner folder is a marker: if the boot step cleared or replaced the picture folder, it
    // would be gone afterwards.
    std::filesystem::create_directories(harness->dataDir() / "screenshot" / "keep");
    open();
    EXPECT_TRUE(std::filesystem::exists(harness->dataDir() / "screenshot" / "keep"));
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_GE(harness->infos().size(), 2u);
}

TEST_F(StartMenus, PlayContinuesAtTheStoredLevel) {
    GameDataManager::instance().setLevelForGameScene(4);
    open();
    press(std::string(kStartPage) + "/Play");
    harness->step();
    EXPECT_EQ(harness->engine().sceneName(), "game");
    // Play must use the stored level without changing it, so 4 is still there once the game scene
    // is open.
    EXPECT_EQ(GameDataManager::instance().getLevelForGameScene(), 4);
}

TEST_F(StartMenus, PagesSwitchAndBackGoesOnePageAtATime) {
    open();
    press(std::string(kStartPage) + "/Levels");
    EXPECT_TRUE(shows(kChapters));
    EXPECT_FALSE(shows(kStartPage));
    press(chapterTile(1) + "/Face");
    EXPECT_TRUE(shows(kLevels));
    EXPECT_FALSE(shows(kChapters));
    // Choosing a tile stores its chapter counted from 1, the same number the tile carries.
    EXPECT_EQ(CustomPrefs::GetInt(UIConst::CURRENT_CHAPTER_INDEX), 1);

    // The result tells whether there was a page to go back to: true from the levels and from the
    // chapters, false on the start page, which then stays open.
    EXPECT_TRUE(::StartScene::handleBackKey());
    EXPECT_TRUE(shows(kChapters));
    EXPECT_TRUE(::StartScene::handleBackKey());
    EXPECT_TRUE(shows(kStartPage));
    EXPECT_FALSE(shows(kSelected));
    EXPECT_FALSE(::StartScene::handleBackKey()) << "nothing before the start page";
    EXPECT_TRUE(shows(kStartPage));
}

TEST_F(StartMenus, PagesLayOutAgainWhenTheWindowChangesShape) {
    open();
    press(std::string(kStartPage) + "/Levels");
    // Measured before the resize, as the reference for the position at half the width.
    const platform::Vector2 before = centreOf(chapterTileFace(1));
    harness->engine().setScreenSize(540, 960);
    harness->step(2);
    const platform::Vector2 half = centreOf(chapterTileFace(1));
    EXPECT_NEAR(half.x, before.x * 0.5f, 1.0f);
    // Then a taller, narrower shape. The tile has to stay inside the screen's 1080 pixels of
    // width, wherever the layout puts it.
    harness->engine().setScreenSize(1080, 2340);
    harness->step(2);
    const auto& tile = at(chapterTileFace(1)).getComponent<platform::RectTransform>()->screenRect();
    EXPECT_GE(tile.x, 0.0f);
    EXPECT_LE(tile.x + tile.width, 1080.0f);
    // Finds the tile's place anew, so it succeeds only if the area that takes presses has moved
    // along with the picture.
    press(chapterTileFace(1));
    EXPECT_TRUE(shows(kLevels)) << "the tile is pressed where it now shows";
}

TEST_F(StartMenus, QuittingFromTheLevelListStoresTheStartPageForNextLaunch) {
    storeMode(2);
    open();
    ASSERT_TRUE(shows(kLevels));
    harness->engine().shutdown();
    // 0 is the mode that opens the start page. The fallback of -9 makes a missing entry fail
    // instead of passing for 0.
    EXPECT_EQ(harness->store().getInt(UIConst::LOAD_STARTSCENE_MODE, -9), 0);
}

TEST_F(StartMenus, SettingsFoldHidesTheThreeButtonsUntilTheFoldHasEnded) {
    open();
    const std::string group = std::string(kStartPage) + "/Settings";
    auto& setting = *at(group).getComponent<::StartScene::StartPageSetting>();
    press(group + "/SettingButton");
    EXPECT_TRUE(setting.unfolded());
    // The three buttons lie outside the settings group and are hidden as soon as the unfolding
    // starts, without waiting for its end.
    for (const char* b : {"/Rate", "/Store", "/Quit"}) EXPECT_FALSE(shows(std::string(kStartPage) + b)) << b;
    EXPECT_TRUE(shows(group + "/Fold"));
    // A second click while the unfold still runs folds at once; the buttons wait for the fold's end.
    press(group + "/SettingButton");
    // The flag and the animator's state change with the click itself, while the buttons come back
    // only after the animation. Code that reads unfolded() must not take false to mean that they
    // already show.
    EXPECT_FALSE(setting.unfolded());
    EXPECT_EQ(at(group).getComponent<platform::Animator>()->currentState(),
              ::StartScene::StartPageSetting::CLOSE_STATE);
    EXPECT_FALSE(shows(std::string(kStartPage) + "/Rate"));
    // Long enough for the fold to run to its end, which is when the buttons return and the fold is
    // hidden.
    harness->stepSeconds(0.3);
    for (const char* b : {"/Rate", "/Store", "/Quit"}) EXPECT_TRUE(shows(std::string(kStartPage) + b)) << b;
    EXPECT_FALSE(shows(group + "/Fold"));
}

TEST_F(StartMenus, MusicSwitchInTheFoldTurnsTheMusicOffAndShowsIt) {
    open();
    const std::string group = std::string(kStartPage) + "/Settings";
    press(group + "/SettingButton");
    // Lets the unfolding finish, so that the switch is in its final place when it is pressed.
    harness->stepSeconds(0.3);
    press(group + "/Fold/MusicSwitch");
    EXPECT_FALSE(GameDataManager::instance().getGameMusic());
    // The icon at index 1 is the one for music switched off; the stored setting and the picture
    // have to change together.
    EXPECT_EQ(at(group + "/Fold/MusicSwitch").getComponent<platform::Image>()->sprite(),
              Scenes::musicIcons()[1]);
    // Music and sound are separate settings, and this switch must leave the sound on.
    EXPECT_TRUE(GameDataManager::instance().getGameSound());
}

}  // namespace
}  // namespace start_test
