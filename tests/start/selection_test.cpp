// Chapter and level selection through the real start scene: stars and locks from the stored results,
// the locked notice's double-press guard, where the lists place themselves, the level tiles' numbers,
// stars and pictures, the chapter shown after another choice, the duplicate guard and the demo list.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartFixture.h"
#include "gameplay/GameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/CustomPrefs.h"
#include "start/BackKey.h"
#include "start/ChapterManager.h"
#include "start/DemoLevel.h"
#include "start/EachLevel.h"
#include "start/LevelsManager.h"
#include "start/LockImgHandler.h"
#include "support/LevelFixture.h"

namespace start_test {
namespace {

// The "<no text>" result lets a path whose object carries no Text component fail a comparison with
// a readable value, where reading through the null pointer would crash the run.
std::string textAt(const StartMenus& s, std::string_view path) {
    const auto* t = s.at(path).getComponent<platform::Text>();
    return t ? t->text() : "<no text>";
}

struct UnlockCase {
    std::string name;
    int threeStarLevels;  // levels 1.. solved with 3 stars
    int twoStarLevels;    // the next ones with 2
    // The expected state of chapter 2 once those levels are stored; the tile's lock must show
    // exactly when this is false.
    bool chapter2Open;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class ChapterUnlock : public StartMenus, public testing::WithParamInterface<UnlockCase> {};

// The cases sit on both sides of the limit. Five levels at 3 stars and one at 2 give 5 * 3 + 2 =
// 17, which leaves chapter 2 locked; six at 3 give 18, which opens it.
TEST_P(ChapterUnlock, SecondChapterOpensAtEighteenStars) {
    const UnlockCase& c = GetParam();
    for (int i = 0; i < c.threeStarLevels; ++i) solve(1 + i, {3});
    // Starts right after the last three-star level, so the two loops never store a result for the
    // same level. With 5 and 1 the first loop fills levels 1 to 5 and this one level 6.
    for (int i = 0; i < c.twoStarLevels; ++i) solve(1 + c.threeStarLevels + i, {2});
    storeMode(1);
    open();
    EXPECT_EQ(shows(chapterTile(2) + "/Lock"), !c.chapter2Open);
    EXPECT_FALSE(shows(chapterTile(1) + "/Lock"));
    // Chapter 3 needs 38 stars and no case stores more than 18, so its lock is expected in each of
    // them.
    EXPECT_TRUE(shows(chapterTile(3) + "/Lock"));
    const int total = 3 * c.threeStarLevels + 2 * c.twoStarLevels;
    EXPECT_EQ(textAt(*this, chapterTile(1) + "/Stars/Count"), std::to_string(total) + "/30");
    // The header adds up the stars of the whole game. It equals chapter 1's own count here because
    // the cases solve levels of that chapter only.
    EXPECT_EQ(textAt(*this, std::string(kChapters) + "/Header/TotalStars/Count"), std::to_string(total));
    // The array counts from 0, so index 1 is chapter 2. This checks the manager's own flag besides
    // what the tile shows.
    EXPECT_EQ(::StartScene::ChapterManager::Instance()->chapters[1].isUnLock, c.chapter2Open);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterUnlock,
                         testing::Values(UnlockCase{"seventeenStaysLocked", 5, 1, false},
                                         UnlockCase{"eighteenOpens", 6, 0, true},
                                         UnlockCase{"none", 0, 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartMenus, FreshInstallShowsEveryChapterAtZeroWithItsRequirement) {
    storeMode(1);
    open();
    // Stars needed for chapters 1 to 10, read with c - 1 below. Chapter 1 needs none, and the 18
    // for chapter 2 is the limit ChapterUnlock tests from both sides.
    const int needed[] = {0, 18, 38, 58, 78, 98, 128, 158, 188, 218};
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(textAt(*this, chapterTile(c) + "/Name"), "Chapter " + std::to_string(c));
        EXPECT_EQ(textAt(*this, chapterTile(c) + "/Stars/Count"), "0/30");
        EXPECT_EQ(textAt(*this, chapterTile(c) + "/Lock/Need/StarsNeeded/Count"),
                  std::to_string(needed[c - 1]));
        EXPECT_FALSE(shows(chapterTile(c) + "/Passed"));
    }
}

TEST_F(StartMenus, ChapterWithEveryLevelSolvedShowsItsMarkBelowThirtyStars) {
    // Ten levels at one star complete the chapter with 10 of 30 stars, so the mark has to follow
    // the solved levels and not a full star count.
    solve(1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Levels 11 and 12 are the first two of chapter 2. They must tick marks 1 and 2 there, leave
    // mark 3 empty and not count as a passed chapter.
    solve(11, {3, 2});
    storeMode(1);
    open();
    EXPECT_TRUE(shows(chapterTile(1) + "/Passed"));
    EXPECT_EQ(textAt(*this, chapterTile(1) + "/Stars/Count"), "10/30");
    EXPECT_FALSE(shows(chapterTile(2) + "/Passed"));
    EXPECT_TRUE(shows(chapterTile(2) + "/Levels/Mark1/Tick"));
    EXPECT_TRUE(shows(chapterTile(2) + "/Levels/Mark2/Tick"));
    EXPECT_FALSE(shows(chapterTile(2) + "/Levels/Mark3/Tick"));
}

TEST_F(StartMenus, PressThatOpensTheLockNoticeDoesNotCloseIt) {
    openChapters();
    const std::string lock = chapterTile(2) + "/Lock";
    // The same press that opens the notice could also be taken as the press that closes it. The
    // handler therefore starts unarmed and ignores presses until its short wait has run out.
    press(lock);
    EXPECT_TRUE(shows(lock + "/Notice"));
    EXPECT_FALSE(shows(kLevels)) << "a locked chapter does not open";
    EXPECT_FALSE(at(lock).getComponent<::StartScene::LockImgHandler>()->armed());
    // The title lies outside the lock, so this is a press elsewhere on the page, the kind that
    // closes the notice once the handler is armed.
    press(std::string(kChapters) + "/Header/Title");  // within 0.1 s of the first
    EXPECT_TRUE(shows(lock + "/Notice")) << "not armed yet";
    // The wait ends only as the engine's time moves on, so the frames have to be stepped before
    // the same press can close the notice.
    harness->stepSeconds(0.1);
    press(std::string(kChapters) + "/Header/Title");
    EXPECT_FALSE(shows(lock + "/Notice"));
}

// Where an item sits once the list has placed it: its centre below the list's top, in canvas units.
float depthBelowTop(const StartMenus& s, const std::string& list, const std::string& item) {
    const auto* view = s.at(list).getComponent<platform::RectTransform>();
    const auto* tile = s.at(item).getComponent<platform::RectTransform>();
    // Screen rectangles have their origin at the bottom with y growing upwards, so y + height is
    // the top edge.
    const platform::Rect& v = view->screenRect();
    const platform::Rect& t = tile->screenRect();
    // The list's top edge minus the tile's centre, divided by the scale to go from screen to
    // canvas units. With a list at y 100 and 1000 high, a tile at y 700 and 200 high and a scale
    // of 2, it gives (1100 - 800) / 2 = 150.
    return (v.y + v.height - (t.y + t.height * 0.5f)) / view->canvasScale();
}

// How far the list is scrolled: 0 is the top, and the value grows as the list moves down towards
// its end.
float contentY(const StartMenus& s, const std::string& list) {
    return s.at(list + "/Content").getComponent<platform::RectTransform>()->position().y;
}

TEST_F(StartMenus, ChapterListCentresTheFirstUnsolvedChapter) {
    solve(1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    storeMode(1);
    open();  // mode 1 places the list at its end and resets the mode
    // The fallback of -9 tells a mode that was written back as 0 from one that is not stored at
    // all.
    EXPECT_EQ(harness->store().getInt(UIConst::LOAD_STARTSCENE_MODE, -9), 0);
    const auto* content = at(kChapterList + "/Content").getComponent<platform::RectTransform>();
    // The furthest the content can move: its own height less the height of the window it is seen
    // through.
    const float range =
        content->size().y - at(kChapterList).getComponent<platform::RectTransform>()->localRect().height;
    EXPECT_FLOAT_EQ(contentY(*this, kChapterList), range)
        << "the item after the tenth chapter: the list's end";

    // The mode is 0 by now, so loading the scene again opens the start page, and the list can be
    // tested on the other way in, through the Levels button.
    harness->engine().loadScene(Scenes::kStart);
    harness->step(3);
    ASSERT_TRUE(shows(kStartPage));
    // The start page shows now; the chapter list places itself when first shown.
    press(std::string(kStartPage) + "/Levels");
    harness->step();
    // Levels 1 to 10 are solved, so chapter 2 is the first unsolved one. Its centre belongs 4/7 of
    // 500 units, about 285.7, below the list's top.
    EXPECT_NEAR(depthBelowTop(*this, kChapterList, chapterTile(2)), 500.0f * 4.0f / 7.0f, 0.5f);
}

TEST_F(StartMenus, ChapterListWithEveryLevelSolvedCentresTheFirstChapter) {
    // Ten chapters of ten levels, so no unsolved chapter is left for the list to look for.
    for (int level = 1; level <= 100; ++level) GameDataManager::instance().finishLevel(level, 0.2f);
    // A stored chapter other than 1 makes the two possible targets differ; with 1 stored the check
    // below could not tell them apart.
    storeChapter(6);
    open();
    press(std::string(kStartPage) + "/Levels");
    harness->step();
    EXPECT_NEAR(depthBelowTop(*this, kChapterList, chapterTile(1)), 500.0f * 4.0f / 7.0f, 0.5f)
        << "chapter 1, not the stored one";
}

TEST_F(StartMenus, LevelListHeaderAndCentringForAChapterPartlySolved) {
    // Levels 11 to 14 are the first four of chapter 2: 3 + 2 + 1 + 3 = 9 stars and 4 levels
    // passed, which leaves the fifth tile as the first unsolved.
    solve(11, {3, 2, 1, 3});
    storeChapter(2);
    storeMode(2);
    open();
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Title"), "Chapter2");
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Totals/Stars/Count"), "9/30");
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Totals/Passed/Count"), "4/10");
    // Counted within the chapter: 5 stands for the fifth tile, whose level number in the whole
    // game is 15.
    EXPECT_EQ(::StartScene::LevelsManager::Instance()->firstUnpassLevel, 5);
    // The tile's centre is expected 830 * 0.95 = 788.5 units below the list's top, with half a
    // unit allowed for rounding.
    EXPECT_NEAR(depthBelowTop(*this, kLevelList, levelTile(5)), 830.0f * 0.95f, 0.5f);
}

TEST_F(StartMenus, LevelListOfAnUnsolvedChapterStartsAtTheTop) {
    storeChapter(3);
    storeMode(2);
    open();
    // With nothing solved the first tile is the target, and the list stays at its top.
    EXPECT_EQ(::StartScene::LevelsManager::Instance()->firstUnpassLevel, 1);
    EXPECT_FLOAT_EQ(contentY(*this, kLevelList), 0.0f);
}

TEST_F(StartMenus, LevelListOfASolvedChapterOpensAtTheTopAndCentresTheSecondTileLater) {
    solve(1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    storeMode(2);
    open();
    // 0 says that no level of the chapter is unsolved; tiles count from 1, so it cannot be
    // mistaken for one.
    EXPECT_EQ(::StartScene::LevelsManager::Instance()->firstUnpassLevel, 0);
    EXPECT_FLOAT_EQ(contentY(*this, kLevelList), 0.0f);
    ::StartScene::handleBackKey();
    // Goes back to the chapters and opens the same one again, because the centring on the second
    // tile belongs to this later opening and not to the first.
    press(chapterTile(1) + "/Face");
    harness->step();
    // The second tile is in the top row: centring it asks for a place above the top, where the list stops.
    EXPECT_FLOAT_EQ(contentY(*this, kLevelList), 0.0f);
    // 455 units is where the second tile lies with the list unscrolled, which shows that the
    // attempt to centre it moved nothing.
    EXPECT_NEAR(depthBelowTop(*this, kLevelList, levelTile(2)), 40.0f + 415.0f, 0.5f);
}

TEST_F(StartMenus, LevelTileShowsTheGameWideNumberAndOpensThatLevel) {
    // Results for levels 21, 22 and 23, the first three tiles of chapter 3. The third tile's
    // number is therefore (3 - 1) * 10 + 3 = 23.
    solve(21, {2, 0, 3});
    storeChapter(3);
    storeMode(2);
    open();
    EXPECT_EQ(textAt(*this, levelTile(3) + "/Number"), "23");
    EXPECT_TRUE(shows(levelTile(3) + "/Solved"));
    EXPECT_TRUE(shows(levelTile(3) + "/Star3"));
    EXPECT_TRUE(shows(levelTile(1) + "/Star2"));
    EXPECT_FALSE(shows(levelTile(1) + "/Star3"));
    EXPECT_FALSE(shows(levelTile(4) + "/Solved"));
    EXPECT_FALSE(shows(levelTile(4) + "/Star1"));
    press(levelTile(3) + "/Frame/Face");
    // The press only asks for the game scene; a frame has to run before the engine reports the new
    // scene's name.
    harness->step();
    EXPECT_EQ(GameDataManager::instance().getLevelForGameScene(), 23);
    EXPECT_EQ(harness->engine().sceneName(), "game");
}

TEST_F(StartMenus, TilePicturesComeFromTheSavedFileThePackageOrShowNone) {
    solve(1, {3, 2});
    const auto folder = harness->dataDir() / "screenshot";
    std::filesystem::create_directories(folder);
    // A plain blue picture, so that one pixel is enough to recognise it. It has to be on disk
    // before open(), which shows the level list and its tiles at once.
    ASSERT_TRUE(
        platform::Texture(90, 160, {0, 0, 1, 1}).savePng(folder / "Level_1.png", platform::PngFormat::Rgb));
    // Level 2 is solved but its picture is gone: the packaged one shows, the stars stay.
    storeMode(2);
    open();
    const auto* first = at(levelTile(1) + "/Frame/Face").getComponent<platform::Image>();
    EXPECT_EQ(first->picture(), (folder / "Level_1.png").string());
    ASSERT_TRUE(first->sprite());
    // The path alone would not prove that the file was read; the blue pixel shows that the sprite
    // holds the saved picture.
    EXPECT_EQ(first->sprite()->texture()->getPixel(5, 5), (platform::Color{0, 0, 1, 1}));
    EXPECT_EQ(at(levelTile(2) + "/Frame/Face").getComponent<platform::Image>()->picture(),
              "LevelScreenShots/2");
    EXPECT_TRUE(shows(levelTile(2) + "/Star2"));
}

// A forged picture in the data folder costs one line naming it; the tile shows the packaged picture instead.
TEST_F(StartMenus, ASavedPictureOverTheSizeLimitIsRefusedAndThePackagedOneShows) {
    solve(1, {3});
    const auto folder = harness->dataDir() / "screenshot";
    std::filesystem::create_directories(folder);
    const auto saved = folder / "Level_1.png";
    // One pixel over the limit in width and only 2 high: it breaks the side limit while the
    // picture itself stays small.
    ASSERT_TRUE(platform::Texture(int(platform::Texture::kMaxPngSide) + 1, 2)
                    .savePng(saved, platform::PngFormat::Rgb));
    storeMode(2);
    open();
    const auto* face = at(levelTile(1) + "/Frame/Face").getComponent<platform::Image>();
    ASSERT_TRUE(face->sprite());
    EXPECT_EQ(face->sprite()->texture()->width(), 270) << "the packaged picture";
    int naming = 0;
    // Counts only lines that hold both the file's path and "refused", so unrelated errors do not
    // matter, while a second report of the same file would fail the test.
    for (const std::string& line : harness->errors())
        if (line.find(saved.string()) != std::string::npos && line.find("refused") != std::string::npos)
            ++naming;
    EXPECT_EQ(naming, 1);
}

TEST_F(StartMenus, TileWithNoPictureAnywhereShowsTheNoPictureLook) {
    testing_support::LevelFixture bare;  // assets without level pictures
    // The old harness has to go first. In a plain assignment make_unique would build the new one
    // before the old was destroyed, and two engines would exist together.
    harness.reset();                     // one engine at a time
    harness = std::make_unique<Harness>(HarnessDef{.assets = bare.assets()});
    solve(1, {3});
    storeMode(2);
    open();
    const auto* none = at(levelTile(1) + "/Frame/Face").getComponent<platform::Image>();
    EXPECT_FALSE(none->sprite());
    EXPECT_EQ(none->color().a, 0.0f) << "the frame's \"no picture\" shows through";
    EXPECT_TRUE(shows(levelTile(1) + "/Frame/NoPicture"));
    EXPECT_TRUE(shows(levelTile(1) + "/Star3")) << "the stars do not depend on the picture";
}

TEST_F(StartMenus, AnotherChapterChosenWithoutAReloadShowsThatChapter) {
    // Six levels at 3 stars make the 18 that open chapter 2; without them its tile would show the
    // lock and the second choice would lead nowhere.
    solve(1, {3, 3, 3, 3, 3, 3});
    solve(11, {1});
    openChapters();
    press(chapterTile(1) + "/Face");
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Title"), "Chapter1");
    ::StartScene::handleBackKey();
    press(chapterTile(2) + "/Face");
    harness->step();
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Title"), "Chapter2");
    EXPECT_EQ(textAt(*this, std::string(kLevels) + "/Header/Totals/Stars/Count"), "1/30");
    // The first tile's number has to change from 1 to 11 with the chapter, though the scene was
    // not loaded again.
    EXPECT_EQ(textAt(*this, levelTile(1) + "/Number"), "11");
    EXPECT_TRUE(shows(levelTile(1) + "/Star1"));
    // Level 2 is solved and level 12 is not, so a tile still holding chapter 1's state would show
    // Solved here.
    EXPECT_FALSE(shows(levelTile(2) + "/Solved"));
}

TEST_F(StartMenus, ChapterListScrollsByDragAndByWheelOverItsTiles) {
    openChapters();
    const float before = contentY(*this, kChapterList);
    // A drag that starts on a tile scrolls the list and opens nothing.
    platform::Input& input = harness->engine().input();
    const platform::Vector2 from = centreOf(chapterTile(2) + "/Face");
    input.scriptMouseMove(from);
    input.scriptMouseDown(0, from);
    harness->step();
    // Ten moves of 60 pixels, each with its own frame, so the list sees a moving pointer and has a
    // speed to carry on with after the release. A single jump would not be such a drag.
    for (int i = 1; i <= 10; ++i) {
        input.scriptMouseMove({from.x, from.y + 60.0f * static_cast<float>(i)});
        harness->step();
    }
    input.scriptMouseUp(0, {from.x, from.y + 600.0f});
    harness->step();
    const float dragged = contentY(*this, kChapterList);
    // The bound is half of the pointer's 600 pixels, which leaves room for the list to move by
    // less than the pointer did.
    EXPECT_GT(dragged, before + 300.0f);
    EXPECT_TRUE(shows(kChapters)) << "the drag did not open a chapter";
    harness->stepSeconds(0.5);
    EXPECT_GT(contentY(*this, kChapterList), dragged) << "inertia carries it on";

    const float resting = contentY(*this, kChapterList);
    // The wheel acts on what lies under the pointer, so the pointer is put back over the list
    // first.
    input.scriptMouseMove(centreOf(kChapterList));
    input.scriptMouseWheel({0.0f, -3.0f});
    harness->step(2);
    EXPECT_GT(contentY(*this, kChapterList), resting) << "the wheel towards the user moves down the list";
}

TEST_F(StartMenus, SecondChapterManagerRemovesItselfAndTheFirstStays) {
    open();
    auto* first = ::StartScene::ChapterManager::Instance();
    ASSERT_NE(first, nullptr);
    // The reference is good only until the next step, in which the twin's object is destroyed; it
    // must not be used after that.
    auto& twin = harness->engine().createObject("Twin").addComponent<::StartScene::ChapterManager>();
    harness->step();
    EXPECT_EQ(::StartScene::ChapterManager::Instance(), first);
    // The whole object goes, not just the second manager on it, so its name can no longer be
    // found.
    EXPECT_EQ(harness->engine().find("Twin"), nullptr);
    (void)twin;
}

TEST_F(StartMenus, DemoTileOpensItsLevelByName) {
    testing_support::LevelFixture fixture;
    fixture.writeLevel(7, testing_support::LevelFixture::level(0.0f, 1.0f, 1.0f, -1.0f));
    // Level 3 gets a real file too, so opening the stored level by mistake would load properly and
    // be caught by the index check.
    fixture.writeLevel(3, testing_support::LevelFixture::level(0.0f, 1.0f, 1.0f, -1.0f));
    harness.reset();  // one engine at a time
    harness = std::make_unique<Harness>(HarnessDef{.assets = fixture.assets()});
    // The stored level differs from the tile's on purpose: with 7 in both places the last check
    // could not say which one was used.
    GameDataManager::instance().setLevelForGameScene(3);
    open();
    auto& tile = harness->engine().createObject("DemoTile").addComponent<Demo::Level>();
    tile.init(7);
    tile.onClick();
    // Frames for the scene change asked for by the click; GameController::instance is read only
    // after them.
    harness->step(2);
    EXPECT_EQ(Demo::Level::targetLevelName, "Level_7");
    ASSERT_NE(GameController::instance, nullptr);
    EXPECT_EQ(GameController::instance->currentLevelIndex, 7) << "the name wins over the stored level";
}

}  // namespace
}  // namespace start_test
