/*
 * Checks how progress and settings are kept as preferences, how chapters and levels map onto one
 * another, and where level pictures come from. Each test gets its own folder and engine, then
 * works through GameDataManager::instance() and often compares the result with the raw keys in the
 * engine's preference store. Levels run from 1 to 100 in ten chapters of ten, and a level's result
 * is a stored float that counts as solved only above zero. Error lines are collected where a bad
 * value or picture must be reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "support/ErrorLines.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ErrorLines;

class GameDataManagerTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("progress-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(assets());
        // The assets folder starts out empty, so a packaged picture exists only if the test writes
        // it. Data lives in a separate folder, which lets a test drop the engine and start another
        // on the same saved values.
        platform::installStandardSubsystems(engine.emplace(platform::EngineDef{assets(), dir / "data"}));
    }
    void TearDown() override {
        // The engine goes first because its data folder lies inside `dir`.
        engine.reset();
        fs::remove_all(dir);
    }

    fs::path assets() const { return dir / "assets"; }
    // Looked up on each call and not kept, since the object can be destroyed and created anew
    // during a test.
    GameDataManager& data() { return GameDataManager::instance(); }
    platform::PreferenceStore& prefs() { return engine->prefs(); }

    // Gives all hundred levels the same result. Tests then undo or overwrite one level to get a
    // single gap in a finished game.
    void solveAll(float fraction = 0.5f) {
        for (int level = 1; level <= 100; ++level) data().finishLevel(level, fraction);
    }

    // A picture whose width tells the tests which source it came from.
    static void writePng(const fs::path& path, int width) {
        // SetUp makes no picture folder, so the parent is created here.
        fs::create_directories(path.parent_path());
        // Height 3 and the green value 0.4 are read back by
        // SavedSpriteCoversItsWholePictureAroundTheCentre, so they cannot change on their own.
        platform::Texture texture(width, 3, platform::Color{0.2f, 0.4f, 0.6f, 1.0f});
        ASSERT_TRUE(texture.savePng(path));
    }
    fs::path savedPicture(int level) {
        // Joined as plain text with no separator added, so any slash around the folder name must
        // come from the path or the constant.
        return fs::path(engine->app().persistentDataPath() + UIConst::SCREENSHOTFOLDER + "Level_" +
                        std::to_string(level) + ".png");
    }
    fs::path packagedPicture(int level) const {
        return assets() / "LevelScreenShots" / (std::to_string(level) + ".png");
    }

    fs::path dir;
    std::optional<platform::Engine> engine;
};

TEST_F(GameDataManagerTest, FirstRunReadsEveryDefaultWithoutWritingKeys) {
    for (int level = 1; level <= 100; ++level) {
        // -1 stands for no result and differs from a stored 0, though neither counts as finished.
        EXPECT_EQ(data().getLevelUsedInk(level), -1.0f) << "level " << level;
        EXPECT_FALSE(data().isLevelFinish(level)) << "level " << level;
    }
    for (int chapter = 1; chapter <= 10; ++chapter)
        EXPECT_EQ(data().getFirstUnpassLevel(chapter), 1) << chapter;
    EXPECT_EQ(data().getFirstUnpassChapter(), 1);
    EXPECT_FALSE(data().isAllLevelFinish());
    EXPECT_TRUE(data().getGameSound());
    EXPECT_TRUE(data().getGameMusic());
    EXPECT_EQ(data().getLevelForGameScene(), 1);
    EXPECT_FALSE(data().hasShowRate());
    EXPECT_TRUE(data().needRate());
    EXPECT_EQ(data().getLastRateDate(), "");
    EXPECT_EQ(data().get3StarCountSinceLastRate(), 0);

    // Has to come after the reads above: a getter that saved its default would leave a key behind.
    // One level key stands for the hundred.
    for (const char* key : {GameDataManager::KEY_GAME_SOUND, GameDataManager::KEY_GAME_MUSIC,
                            GameDataManager::LEVEL_IN_GAME, GameDataManager::KEY_HAS_SHOW_RATE,
                            GameDataManager::KEY_NEED_RATE, GameDataManager::KEY_LAST_RATE_DATE,
                            GameDataManager::KEY_3_STAR_COUNT_SINCE_LAST_RATE, "LevelUsedInk-1"})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
}

TEST_F(GameDataManagerTest, SettingsAreStoredUnderTheirKeysAsTheGameReadsThem) {
    // Each value differs from its first-run default, so a setter that stored nothing could not
    // pass.
    data().setGameSound(false);
    data().setGameMusic(false);
    data().setLevelForGameScene(37);
    data().setHasShowRate(true);
    data().setNeedRate(false);
    data().setLastRateDate("20240131");
    data().set3StarCountSinceLastRate(4);

    struct Stored {
        const char* key;
        int value;
    };
    // The key names are spelled out and not taken from the constants, so renaming a key, which
    // would cut players off from their saved values, fails here. The fallback -100 matches no
    // expected value and so exposes a missing key.
    for (const Stored& s :
         {Stored{"GameSound", 0}, Stored{"GameMusic", 0}, Stored{"LevelInGame", 37}, Stored{"HasShowRate", 1},
          Stored{"NeedRate", 0}, Stored{"Rate3StarCountSinceLastRate", 4}})
        EXPECT_EQ(prefs().getInt(s.key, -100), s.value) << s.key;
    EXPECT_EQ(prefs().getString("LastRateDate", "none"), "20240131");

    EXPECT_FALSE(data().getGameSound());
    EXPECT_FALSE(data().getGameMusic());
    EXPECT_EQ(data().getLevelForGameScene(), 37);
    EXPECT_TRUE(data().hasShowRate());
    EXPECT_FALSE(data().needRate());
    EXPECT_EQ(data().getLastRateDate(), "20240131");
    EXPECT_EQ(data().get3StarCountSinceLastRate(), 4);

    // Both settings default to true, so the getters could not tell a stored 1 from a missing key;
    // the raw values can.
    data().setGameSound(true);
    data().setNeedRate(true);
    EXPECT_EQ(prefs().getInt("GameSound", -100), 1);
    EXPECT_EQ(prefs().getInt("NeedRate", -100), 1);
}

TEST_F(GameDataManagerTest, SwitchesAreOnOnlyForAStoredOne) {
    using Read = bool (GameDataManager::*)() const;
    struct Switch {
        const char* key;
        Read read;
    };
    for (const Switch& s : {Switch{"GameSound", &GameDataManager::getGameSound},
                            Switch{"GameMusic", &GameDataManager::getGameMusic},
                            Switch{"HasShowRate", &GameDataManager::hasShowRate},
                            Switch{"NeedRate", &GameDataManager::needRate}}) {
        // Only exactly 1 reads as on. A stored 2 or -1 is off even for GameSound, whose missing
        // key reads as on.
        for (int stored : {2, -1, 0}) {
            prefs().setInt(s.key, stored);
            // The inner brackets are needed because a call binds tighter than .*, and the member
            // pointer must be applied to the object first.
            EXPECT_FALSE((data().*s.read)()) << s.key << " = " << stored;
        }
        prefs().setInt(s.key, 1);
        EXPECT_TRUE((data().*s.read)()) << s.key;
    }
}

TEST_F(GameDataManagerTest, EveryLevelSolvedLeavesNothingUnpassed) {
    solveAll();
    // Positions within a chapter start at 1, which leaves 0 free to mean that nothing is left to
    // solve.
    for (int chapter = 1; chapter <= 10; ++chapter)
        EXPECT_EQ(data().getFirstUnpassLevel(chapter), 0) << chapter;
    // A new player gets chapter 1 as well, so this answer cannot tell a finished game from an
    // untouched one; isAllLevelFinish can.
    EXPECT_EQ(data().getFirstUnpassChapter(), 1);
    EXPECT_TRUE(data().isAllLevelFinish());
}

TEST_F(GameDataManagerTest, TheOneUnsolvedLevelIsFoundByEveryQuery) {
    struct Case {
        int level;
        int chapter;
        int position;
    };
    // The rows sit on chapter edges, plus one in the middle: 57 lies past five full chapters, so
    // it is chapter 6, position 57 - 50 = 7.
    for (const Case& c :
         {Case{1, 1, 1}, Case{10, 1, 10}, Case{11, 2, 1}, Case{57, 6, 7}, Case{100, 10, 10}}) {
        // Clearing the store, solving everything and then deleting one key leaves exactly one gap,
        // with nothing carried over from the previous row.
        prefs().deleteAll();
        solveAll();
        prefs().deleteKey("LevelUsedInk-" + std::to_string(c.level));
        EXPECT_EQ(data().getFirstUnpassChapter(), c.chapter) << "level " << c.level;
        EXPECT_EQ(data().getFirstUnpassLevel(c.chapter), c.position) << "level " << c.level;
        EXPECT_FALSE(data().isAllLevelFinish()) << "level " << c.level;
        // The gap must not show in the other nine chapters.
        for (int chapter = 1; chapter <= 10; ++chapter) {
            if (chapter == c.chapter) continue;
            EXPECT_EQ(data().getFirstUnpassLevel(chapter), 0) << "level " << c.level;
        }
    }
}

TEST_F(GameDataManagerTest, AStoredFractionOfZeroCountsAsUnsolved) {
    solveAll();
    // Level 45 is chapter 5, position 45 - 40 = 5. The 0 comes back as stored and is not turned
    // into -1, yet each query below treats the level as unsolved.
    data().finishLevel(45, 0.0f);
    EXPECT_EQ(data().getLevelUsedInk(45), 0.0f);
    EXPECT_FALSE(data().isLevelFinish(45));
    EXPECT_EQ(data().getFirstUnpassLevel(5), 5);
    EXPECT_EQ(data().getFirstUnpassChapter(), 5);
    EXPECT_FALSE(data().isAllLevelFinish());
}

TEST_F(GameDataManagerTest, AStoredValueThatIsNoFractionReadsAsNoResultWithALogLine) {
    struct Case {
        const char* name;
        float stored;
    };
    for (const Case c :
         {Case{"NaN", std::numeric_limits<float>::quiet_NaN()},
          Case{"infinity", std::numeric_limits<float>::infinity()},
          Case{"minus infinity", -std::numeric_limits<float>::infinity()}, Case{"negative", -0.5f}}) {
        // Written straight into the store, bypassing finishLevel. The getter replaces such a value
        // with -1 on reading, so callers never have to compare against NaN, for which every
        // ordering test is false.
        prefs().setFloat("LevelUsedInk-3", c.stored);
        // A new collector for each pass, so a line logged for an earlier value cannot satisfy the
        // check.
        ErrorLines errors;
        EXPECT_EQ(data().getLevelUsedInk(3), -1.0f) << c.name;
        EXPECT_FALSE(data().isLevelFinish(3)) << c.name;
        EXPECT_TRUE(errors.anyMentions("LevelUsedInk-3")) << c.name;
    }
    prefs().setFloat("LevelUsedInk-3", -1.0f);
    ErrorLines errors;
    EXPECT_EQ(data().getLevelUsedInk(3), -1.0f);
    EXPECT_TRUE(errors.lines.empty()) << "-1 is the game's own mark for no result";
}

TEST_F(GameDataManagerTest, FinishLevelStoresExactlyWhatItIsGivenAndTheSecondCallWins) {
    data().finishLevel(7, 0.3f);
    data().finishLevel(7, 0.87f);
    // Compared exactly, since the fraction has to come back from the store unrounded.
    EXPECT_EQ(data().getLevelUsedInk(7), 0.87f);
    EXPECT_EQ(prefs().getFloat("LevelUsedInk-7", -5.0f), 0.87f);
    data().finishLevel(7, 0.95f);  // worse, still replaces: keeping the best is the caller's rule
    EXPECT_EQ(data().getLevelUsedInk(7), 0.95f);
    EXPECT_EQ(data().getLevelUsedInk(8), -1.0f);
}

TEST_F(GameDataManagerTest, ChapterAndLevelArithmetic) {
    GameDataManager& d = data();
    struct Case {
        const char* call;
        int actual;
        int expected;
    };
    // Out-of-range input is handled differently by each method. Level 101 gives chapter -1, but 0
    // and -4 give chapter 1. The first level of chapter 11 is simply 101, while chapter 0 gives 1.
    // Level counts for chapters 0 and 11 are -1.
    const Case cases[] = {
        {"getLevelCount()", d.getLevelCount(), 100},
        {"getChapterByLevelIndex(10)", d.getChapterByLevelIndex(10), 1},
        {"getChapterByLevelIndex(11)", d.getChapterByLevelIndex(11), 2},
        {"getChapterByLevelIndex(100)", d.getChapterByLevelIndex(100), 10},
        {"getChapterByLevelIndex(101)", d.getChapterByLevelIndex(101), -1},
        {"getChapterByLevelIndex(0)", d.getChapterByLevelIndex(0), 1},
        {"getChapterByLevelIndex(-4)", d.getChapterByLevelIndex(-4), 1},
        {"getChapterFirstLevelIndex(3)", d.getChapterFirstLevelIndex(3), 21},
        {"getChapterFirstLevelIndex(11)", d.getChapterFirstLevelIndex(11), 101},
        {"getChapterFirstLevelIndex(1)", d.getChapterFirstLevelIndex(1), 1},
        {"getChapterFirstLevelIndex(0)", d.getChapterFirstLevelIndex(0), 1},
        {"getChapterFirstLevelIndex(10)", d.getChapterFirstLevelIndex(10), 91},
        {"getLevelIndexByChapteAndLevel(3, 4)", d.getLevelIndexByChapteAndLevel(3, 4), 24},
        {"getLevelIndexByChapteAndLevel(10, 10)", d.getLevelIndexByChapteAndLevel(10, 10), 100},
        {"getChapterLevelsCount(0)", d.getChapterLevelsCount(0), -1},
        {"getChapterLevelsCount(11)", d.getChapterLevelsCount(11), -1},
        {"getChapterLevelsCount(1)", d.getChapterLevelsCount(1), 10},
        {"getChapterLevelsCount(10)", d.getChapterLevelsCount(10), 10},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.call;

    // A round trip over the whole range: level 57 is in chapter 6, whose first level is 51, so its
    // position is 57 - 51 + 1 = 7, and chapter 6 with position 7 must lead back to 57.
    for (int level = 1; level <= 100; ++level) {
        const int chapter = d.getChapterByLevelIndex(level);
        const int position = level - d.getChapterFirstLevelIndex(chapter) + 1;
        EXPECT_GE(position, 1) << level;
        EXPECT_LE(position, UIConst::LEVEL_PER_CHAPTER) << level;
        EXPECT_EQ(d.getLevelIndexByChapteAndLevel(chapter, position), level);
    }
}

TEST_F(GameDataManagerTest, ChapterTableListsTenChaptersOfTenInOrder) {
    ASSERT_EQ(GameDataManager::chapterAndLevels.size(), static_cast<std::size_t>(UIConst::CHAPTER_COUNT));
    // Counts along with the loop, so the table has to run through the chapters in rising order
    // without a gap.
    int expectedChapter = 1;
    for (const auto& [chapter, levels] : GameDataManager::chapterAndLevels) {
        EXPECT_EQ(chapter, expectedChapter++);
        EXPECT_EQ(levels, UIConst::LEVEL_PER_CHAPTER);
    }
}

TEST_F(GameDataManagerTest, LevelSpriteSourceDependsOnStarCount) {
    // Both pictures exist, so the width shows which one was chosen: 4 for packaged, 8 for saved.
    // The switch lies between 0 and 1 stars, and -1 is treated like 0.
    writePng(packagedPicture(12), 4);
    writePng(savedPicture(12), 8);
    struct Case {
        int starCount;
        int width;
    };
    for (const Case& c : {Case{-1, 4}, Case{0, 4}, Case{1, 8}, Case{3, 8}}) {
        const auto sprite = data().getLevelSprite(12, c.starCount);
        ASSERT_NE(sprite, nullptr) << "stars " << c.starCount;
        EXPECT_EQ(sprite->texture()->width(), c.width) << "stars " << c.starCount;
    }
}

TEST_F(GameDataManagerTest, SavedSpriteCoversItsWholePictureAroundTheCentre) {
    writePng(savedPicture(3), 8);
    const auto sprite = data().getLevelSprite(3, 2);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->width(), 8);
    EXPECT_EQ(sprite->texture()->height(), 3);
    EXPECT_EQ(sprite->rect(), (platform::PixelRect{0, 0, 8, 3}));
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_EQ(sprite->pivot().y, 0.5f);
    // The slack allows for colours being rounded when they are stored as PNG samples.
    EXPECT_NEAR(sprite->texture()->getPixel(1, 1).g, 0.4f, 0.01f);
}

TEST_F(GameDataManagerTest, MissingOrUnreadablePicturesFallBack) {
    writePng(packagedPicture(20), 4);
    {
        const auto sprite = data().getLevelSprite(20, 3);  // nothing saved
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture()->width(), 4);
    }

    // No picture has been saved in this test, so the folder may not be there yet.
    fs::create_directories(savedPicture(20).parent_path());
    ASSERT_TRUE(platform::files::writeAtomically(savedPicture(20), std::string_view("not a png")));
    // A corrupt saved file has to be reported and survived: the packaged picture, width 4, is used
    // in its place.
    ErrorLines errors;
    const auto sprite = data().getLevelSprite(20, 3);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_TRUE(errors.anyMentions("Level_20.png")) << "no error line names the corrupt file";

    // The folder already exists because writePng made it for level 20. At 0 stars the packaged
    // picture is the first choice, so a corrupt one ends in no sprite.
    ASSERT_TRUE(platform::files::writeAtomically(packagedPicture(21), std::string_view("broken")));
    // Drops what was logged for level 20, so that only lines about level 21 count.
    errors.lines.clear();
    EXPECT_EQ(data().getLevelSprite(21, 0), nullptr);
    EXPECT_TRUE(errors.anyMentions("LevelScreenShots/21")) << "no error line names the corrupt resource";
}

TEST_F(GameDataManagerTest, NoPictureAtAllGivesNoSprite) {
    // A picture that does not exist is a normal state and stays silent, unlike one that exists but
    // cannot be decoded.
    ErrorLines errors;
    EXPECT_EQ(data().getLevelSprite(55, 0), nullptr);
    EXPECT_EQ(data().getLevelSprite(55, 3), nullptr);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(GameDataManagerTest, DateStringIsTodayAndMatchesAStoredRateDate) {
    const std::string today = GameDataManager::getDateString();
    // Asserted before the string is cut up, since substr throws when its start lies past the end.
    // The month is read at offset 4 and the day at offset 6.
    ASSERT_EQ(today.size(), 8u);
    // isdigit is defined only for unsigned char values and EOF, so a char that may be negative
    // needs the cast.
    for (char ch : today) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << today;
    const int month = std::stoi(today.substr(4, 2));
    const int day = std::stoi(today.substr(6, 2));
    EXPECT_TRUE(month >= 1 && month <= 12) << today;
    EXPECT_TRUE(day >= 1 && day <= 31) << today;

    data().setLastRateDate(today);
    EXPECT_EQ(GameDataManager::getDateString(), data().getLastRateDate());
}

TEST_F(GameDataManagerTest, InstanceIsOneUnnamedObjectThatSurvivesSceneSwitches) {
    // The scenery gives the switch something to lose: its absence later shows that the scene's
    // objects really went while the manager stayed.
    engine->registerScene("first", [](platform::Engine& e) { e.createObject("scenery"); });
    engine->registerScene("second", [](platform::Engine& e) { e.createObject("other scenery"); });
    engine->startWith("first");

    GameDataManager& first = GameDataManager::instance();
    EXPECT_EQ(&GameDataManager::instance(), &first);
    EXPECT_EQ(first.gameObject().name(), "");
    EXPECT_TRUE(first.gameObject().persistent());
    first.finishLevel(4, 0.25f);

    engine->loadScene("second");
    // By the end of this one frame the requested switch has to be complete.
    engine->frame();
    ASSERT_EQ(engine->sceneName(), "second");
    EXPECT_EQ(engine->find("scenery"), nullptr);
    EXPECT_EQ(&GameDataManager::instance(), &first);
    EXPECT_FALSE(first.destroyed());
    EXPECT_EQ(engine->findObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(GameDataManager::instance().getLevelUsedInk(4), 0.25f);
}

TEST_F(GameDataManagerTest, InstanceIsRecreatedWhenItsObjectOrEngineIsGone) {
    GameDataManager* first = &GameDataManager::instance();
    // `first` dangles or points to a dead object from here on, so the manager is fetched again
    // through instance().
    engine->destroyImmediate(first->gameObject());
    GameDataManager& second = GameDataManager::instance();
    EXPECT_FALSE(second.destroyed());
    EXPECT_EQ(engine->findObjectsOfType<GameDataManager>().size(), 1u);
    second.finishLevel(9, 0.5f);

    // Ends the old engine before another opens the same data folder. The test never asks for a
    // save, so the result of level 9 has to reach the disk without one.
    engine.reset();
    platform::installStandardSubsystems(engine.emplace(platform::EngineDef{assets(), dir / "data"}));
    GameDataManager& third = GameDataManager::instance();
    EXPECT_EQ(&third.engine(), &*engine);
    EXPECT_EQ(engine->findObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(third.getLevelUsedInk(9), 0.5f);  // same data folder, read through the new engine's store
}

}  // namespace
