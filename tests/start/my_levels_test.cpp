// "My levels" through the real scenes: a saved level is found on its page, played and won in the play scene,
// which leads back there and leaves the packaged levels' progress alone; the win's run is kept as a fresh
// process starting in the play scene replays it, so the shared file's solution wins when opened elsewhere.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "editor/EditorSession.h"
#include "gameplay/GameController.h"
#include "platform/app/Application.h"
#include "platform/input/InputRecording.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerLevelFiles.h"
#include "support/Programs.h"
#include "support/TempFolder.h"
#include "ui/Toast.h"
#include "ui/WinDialog.h"

namespace start_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using platform::InputRecording;
using platform::PointerEventType;

constexpr int kLevel = 3;
constexpr const char* kName = "Ramp";
const std::string kMyLevelList = "StartUI/SelectedPage/MyLevelsPanel/MyLevelList/Content";
const std::string kTile = kMyLevelList + "/MyLevel1";

// The checker's proof of a packaged level and its winning run, made once for the suite.
struct Checked {
    std::string proof;
    std::optional<InputRecording> run;
};

Checked& checked() {
    static Checked c = [] {
        Checked made;
        testing_support::TempFolder folder("inkfall-mylevels-checker");
        const auto out = testing_support::runProgram(std::string(INKFALL_CHECKER_BINARY) + " --assets " +
                                                     INKFALL_SOURCE_ASSETS + " --solutions " +
                                                     folder.path().string() + " " + std::to_string(kLevel));
        if (!out) return made;
        std::istringstream lines(*out);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{")) made.proof = line;
        made.run = InputRecording::load(folder / ("Level_" + std::to_string(kLevel) + ".jsonl"));
        return made;
    }();
    return c;
}

// The run's presses and releases, which decide what is drawn and when the ball goes: "frame down x y".
std::vector<std::string> pressesOf(const InputRecording& r) {
    std::vector<std::string> presses;
    for (const auto& e : r.events())
        if (e.type == PointerEventType::Down || e.type == PointerEventType::Up)
            presses.push_back(std::to_string(e.frame) + (e.type == PointerEventType::Down ? " down " : " up ") +
                              std::to_string(e.position.x) + " " + std::to_string(e.position.y));
    return presses;
}

class MyLevels : public StartMenus {
protected:
    void SetUp() override {
        ASSERT_FALSE(checked().proof.empty());
        ASSERT_TRUE(checked().run);
    }

    const platform::Application& app() { return harness->engine().app(); }

    // The editor's save: the level file, its picture, and its proof when it has one.
    void save(bool proven) {
        Json level = Json::parse(testing_support::readText(fs::path(INKFALL_SOURCE_ASSETS) / "levels" /
                                                           ("Level_" + std::to_string(kLevel) + ".json")));
        // The editor names the level as it saves it.
        level["name"] = kName;
        ASSERT_EQ(GameDataManager::instance().storePlayerLevel(kName, level.dump(2)), kName);
        fs::copy_file(fs::path(INKFALL_SOURCE_ASSETS) / "LevelScreenShots" / (std::to_string(kLevel) + ".png"),
                      PlayerLevelFiles::picturePath(app(), kName));
        if (!proven) return;
        ASSERT_TRUE(PlayerLevelFiles::storeProof(app(), kName, checked().proof, *checked().run));
    }

    void openMyLevels() {
        open();
        ASSERT_TRUE(pressHandler("ShowMyLevels"));
        harness->step();
        ASSERT_TRUE(shows(kTile));
    }

    // From the tile into the play scene, where the checker's run is played from the level's first frame.
    void winFromTile() {
        press(kTile + "/Frame/Face");
        ASSERT_EQ(harness->engine().sceneName(), "game");
        const long first = harness->engine().time().frameCount;
        InputRecording fed(checked().run->screenWidth(), checked().run->screenHeight());
        for (platform::PointerEvent e : checked().run->events()) {
            e.frame += first;
            fed.add(e);
        }
        harness->engine().input().replay(fed);
        ASSERT_TRUE(harness->stepUntil(
            [] { return GameController::instance && GameController::instance->isWin; }, 900));
        harness->stepSeconds(1.5);  // the result is stored as the dialog opens
    }

    std::string toast() {
        for (const Toast* t : harness->engine().findObjectsOfType<Toast>())
            if (t->shownText()) return *t->shownText();
        return "";
    }
};

TEST_F(MyLevels, SavedLevelIsPlayedWonAndSharedAndItsWinningRunWinsOnAFreshDataFolder) {
    solve(1, {3, 2});
    GameDataManager::instance().setLevelForGameScene(2);
    save(false);
    openMyLevels();
    EXPECT_EQ(at(kTile + "/Name").getComponent<platform::Text>()->text(), kName);
    EXPECT_TRUE(shows(kTile + "/Frame/Unproven"));
    EXPECT_FALSE(shows(kTile + "/StarSlots/Star1"));
    EXPECT_TRUE(at(kTile + "/Frame/Face").getComponent<platform::Image>()->sprite());
    // Nothing proves it yet, so there is nothing to pass on.
    ASSERT_TRUE(pressHandler("ShareMyLevel"));
    EXPECT_EQ(toast(), "Prove the level in the editor before sharing it");
    EXPECT_FALSE(fs::exists(harness->dataDir() / "shared"));

    winFromTile();
    const WinDialog* dialog = harness->engine().findObjectOfType<WinDialog>();
    ASSERT_TRUE(dialog && dialog->nextLabel);
    EXPECT_EQ(dialog->nextLabel->text(), "My levels") << "next leads back to the player's levels";
    EXPECT_FALSE(dialog->chapterRows.at(0)->activeSelf()) << "a player's level is in no chapter";
    // The run is kept as a process that starts in the play scene sees it: the same presses on the same frames.
    const auto kept = PlayerLevelFiles::solution(app(), kName);
    ASSERT_TRUE(kept);
    EXPECT_EQ(pressesOf(*kept), pressesOf(checked().run->scaledTo(kept->screenWidth(), kept->screenHeight())));

    ASSERT_TRUE(pressHandler("nextLevel"));
    harness->step(2);
    ASSERT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_TRUE(shows(kTile));
    EXPECT_TRUE(shows(kTile + "/StarSlots/Star3"));
    // The packaged levels' progress and pictures are as they were.
    platform::PreferenceStore& store = harness->store();
    EXPECT_FLOAT_EQ(store.getFloat("LevelUsedInk-1", -1.0f), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("LevelUsedInk-2", -1.0f), 0.5f);
    EXPECT_FALSE(store.hasKey("LevelUsedInk-" + std::to_string(kLevel)));
    EXPECT_FALSE(store.hasKey("LevelUsedInk-0"));
    EXPECT_EQ(store.getInt("LevelInGame", 0), 2);
    EXPECT_FALSE(fs::exists(harness->dataDir() / "screenshot" / "Level_0.png"));
    EXPECT_FALSE(fs::exists(harness->dataDir() / "screenshot" / ("Level_" + std::to_string(kLevel) + ".png")));

    // Proved with the player's run, then shared from its tile.
    ASSERT_TRUE(PlayerLevelFiles::storeProof(app(), kName, checked().proof, *kept));
    harness->engine().loadScene(Scenes::kStart);
    harness->step();
    ASSERT_TRUE(pressHandler("ShowMyLevels"));
    harness->step();
    EXPECT_FALSE(shows(kTile + "/Frame/Unproven"));
    ASSERT_TRUE(pressHandler("ShareMyLevel"));
    const fs::path shared = harness->dataDir() / "shared" / (std::string(kName) + ".inkfall");
    EXPECT_EQ(toast(), "Shared as " + shared.string());

    testing_support::TempFolder elsewhere("inkfall-mylevels-open");
    const auto out = testing_support::runProgram(
        std::string(INKFALL_GAME_BINARY) + " --headless --assets " + INKFALL_SOURCE_ASSETS + " --data-dir '" +
        (elsewhere / "data").string() + "' --open '" + shared.string() + "' --watch --frames 900 --summary");
    ASSERT_TRUE(out);
    // The summary is the last line.
    std::string last;
    std::istringstream lines(*out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) last = line;
    const Json summary = Json::parse(last, nullptr, false);
    EXPECT_EQ(summary["customLevel"], kName);
    EXPECT_EQ(summary["state"], "won");
    EXPECT_EQ(summary["stars"], 3);
}

TEST_F(MyLevels, AWinWithNoLessInkThanTheProofKeepsTheProofsRun) {
    save(true);
    const std::string before =
        testing_support::readText(harness->dataDir() / "levels" / (std::string(kName) + ".solution.jsonl"));
    openMyLevels();
    EXPECT_FALSE(shows(kTile + "/Frame/Unproven"));
    winFromTile();
    EXPECT_GT(harness->store().getFloat(std::string("MyLevelUsedInk-") + kName, -1.0f), 0.0f);
    EXPECT_EQ(
        testing_support::readText(harness->dataDir() / "levels" / (std::string(kName) + ".solution.jsonl")),
        before);
    // Home from the play scene leads back to the player's levels too.
    ASSERT_TRUE(pressHandler("demoOnHomeClick"));
    harness->step(2);
    EXPECT_EQ(harness->engine().sceneName(), "Start");
    EXPECT_TRUE(shows(kTile));
}

TEST_F(MyLevels, CreateOpensABlankLevelAndEditTheTilesLevelInTheEditor) {
    save(false);
    open();
    ASSERT_TRUE(pressHandler("OpenEditor"));
    harness->step();
    ASSERT_EQ(harness->engine().sceneName(), Scenes::kEditor);
    ASSERT_TRUE(EditorSession::current());
    EXPECT_EQ(EditorSession::current()->document.level().name, "");

    harness->engine().loadScene(Scenes::kStart);
    harness->step();
    openMyLevels();
    ASSERT_TRUE(pressHandler("EditMyLevel"));
    harness->step();
    ASSERT_EQ(harness->engine().sceneName(), Scenes::kEditor);
    EXPECT_EQ(EditorSession::current()->document.level().name, kName);
}

TEST_F(StartMenus, MyLevelsWithoutLevelsSaysHowToMakeOneAndLeadsBack) {
    open();
    ASSERT_TRUE(pressHandler("ShowMyLevels"));
    harness->step();
    EXPECT_TRUE(shows(std::string(kMyLevels) + "/MyLevelList/Content/NoLevels"));
    EXPECT_FALSE(shows(kChapters));
    ASSERT_TRUE(pressHandler("ShowStartPage"));
    harness->step();
    EXPECT_TRUE(shows(kStartPage));
    // The chapters open as ever, whatever panel was shown last.
    ASSERT_TRUE(pressHandler("ShowSelectedPage"));
    harness->step();
    EXPECT_TRUE(shows(kChapters));
    EXPECT_FALSE(shows(kMyLevels));
}

}  // namespace
}  // namespace start_test
