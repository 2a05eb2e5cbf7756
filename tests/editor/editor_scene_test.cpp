// The level editor through the real Editor scene: a level built from nothing by presses and drags (place,
// move, turn, size, pin, undo, redo, a hint drawn as a player draws), tried in the play scene and stopped,
// named on the screen's keys and saved.
#include <filesystem>
#include <string>

#include "EditorFixture.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/input/InputRecording.h"
#include "platform/store/Files.h"
#include "platform/store/WriteQueue.h"
#include "progress/GameDataManager.h"
#include "platform/ui/Text.h"
#include "progress/PlayerLevelFiles.h"
#include "ui/Toast.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using Kind = LevelDocument::Selection::Kind;

TEST_F(EditorScene, BuildsALevelFromNothing) {
    open();
    EXPECT_TRUE(level().obstacles.empty());
    EXPECT_FALSE(editor().session().document.canUndo());

    // Placed where pressed, on the grid.
    ASSERT_TRUE(press("EditorAddBox"));
    tap({0.04f, 0.52f});
    ASSERT_EQ(level().obstacles.size(), 1u);
    EXPECT_EQ(level().obstacles[0].shape, ObstacleShape::Square);
    EXPECT_EQ(level().obstacles[0].position, (Vector2{0.0f, 0.5f}));

    drag({0.0f, 0.5f}, {{0.5f, 1.0f}, {1.0f, 1.5f}});
    EXPECT_EQ(level().obstacles[0].position, (Vector2{1.0f, 1.5f}));
    // The rotate handle, above the box, turned to point right.
    drag({1.0f, 2.1f}, {{1.6f, 1.9f}, {2.0f, 1.5f}});
    EXPECT_FLOAT_EQ(level().obstacles[0].angle, -90.0f);
    // The size handle, at the turned box's corner, pulled out.
    drag({1.15f, 0.9f}, {{1.2f, 0.7f}, {1.25f, 0.5f}});
    EXPECT_EQ(level().obstacles[0].size, (Vector2{2.0f, 0.5f}));

    ASSERT_TRUE(press("EditorUndo"));
    EXPECT_EQ(level().obstacles[0].size, (Vector2{1.2f, 0.3f}));
    EXPECT_FLOAT_EQ(level().obstacles[0].angle, -90.0f);
    ASSERT_TRUE(press("EditorRedo"));
    EXPECT_EQ(level().obstacles[0].size, (Vector2{2.0f, 0.5f}));
    EXPECT_FALSE(press("EditorRedo")) << "nothing left to redo";
    harness->engine().input().scriptKey("Ctrl+Z");
    harness->step();
    EXPECT_EQ(level().obstacles[0].size, (Vector2{1.2f, 0.3f})) << "Ctrl+Z undoes";
    harness->engine().input().scriptKey("Ctrl+Y");
    harness->step();
    EXPECT_EQ(level().obstacles[0].size, (Vector2{2.0f, 0.5f})) << "Ctrl+Y redoes";
    // A key that takes the piece away in the middle of a drag ends the drag.
    harness->engine().input().scriptMouseMove(harness->toScreen(world({1.6f, 1.5f})));
    harness->pressAt(world({1.6f, 1.5f}));
    harness->step();
    harness->engine().input().scriptKey("Delete");
    harness->moveTo(world({1.0f, 2.5f}));
    harness->step();
    harness->releaseAt(world({1.0f, 2.5f}));
    harness->step();
    EXPECT_TRUE(level().obstacles.empty());
    ASSERT_TRUE(press("EditorUndo"));
    ASSERT_EQ(level().obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(level().obstacles[0].angle, -90.0f);

    // Every shape of the shape table, the second one yellow; a pin on the box.
    struct Added {
        const char* handler;
        ObstacleShape shape;
        Vector2 at;
    };
    for (const Added& a : {Added{"EditorAddDisc", ObstacleShape::Circle, {-1.5f, -2.0f}},
                           Added{"EditorAddWedge", ObstacleShape::Polygon, {0.0f, -2.0f}},
                           Added{"EditorAddPicture", ObstacleShape::Custom, {1.5f, -2.5f}}}) {
        ASSERT_TRUE(press(a.handler));
        tap(a.at);
        ASSERT_EQ(level().obstacles.back().shape, a.shape) << a.handler;
        EXPECT_EQ(level().obstacles.back().position, a.at) << a.handler;
    }
    EXPECT_FALSE(level().obstacles[3].picture.empty());
    tap({0.0f, -2.0f});
    ASSERT_TRUE(press("EditorColour"));
    EXPECT_EQ(level().obstacles[2].type, ObstacleType::Yellow);
    ASSERT_TRUE(press("EditorAddPin"));
    tap({1.0f, 1.5f});
    ASSERT_EQ(level().pins.size(), 1u);
    EXPECT_EQ(level().pins[0].obstacle, 0);
    // The ball and the target are one each: placing one moves it.
    ASSERT_TRUE(press("EditorAddBall"));
    tap({-1.5f, 3.0f});
    EXPECT_EQ(level().character, (Vector2{-1.5f, 3.0f}));
    drag({-1.5f, 3.0f}, {{-3.0f, 3.0f}, {-4.0f, 3.0f}});
    EXPECT_EQ(level().character, (Vector2{-2.25f, 3.0f})) << "kept within the play area";
    drag({-2.25f, 3.0f}, {{-1.5f, 3.0f}});

    // The hint, drawn as a player draws: the game's drawing takes its points.
    EXPECT_FALSE(editor().inkBudget());
    ASSERT_TRUE(press("EditorDrawHint"));
    std::vector<Vector2> stroke;
    for (int i = 0; i <= 12; ++i) stroke.push_back(world({-1.8f + 0.18f * i, 2.4f - 0.04f * i}));
    harness->drawStroke(stroke, 2);
    ASSERT_TRUE(press("EditorDrawHint"));
    EXPECT_EQ(editor().tool(), LevelEditor::Tool::Select);
    ASSERT_EQ(level().hint.size(), 1u);
    EXPECT_GE(level().hint[0].points.size(), 10u) << "the pointer's points, about 0.1 apart";
    EXPECT_NEAR(level().hint[0].points.front().y, 2.4f, 0.15f) << "in level space";
    ASSERT_TRUE(editor().inkBudget());
    const int budget = *editor().inkBudget();

    // Tried as the game plays it, with the budget the play scene derives, and back unchanged.
    const LevelData built = level();
    const LevelDocument::Selection selected = editor().session().document.selection();
    ASSERT_TRUE(press("EditorPlay"));
    harness->step(2);
    ASSERT_EQ(harness->engine().sceneName(), "game");
    ASSERT_TRUE(GameController::instance && GameController::instance->currentLevel);
    EXPECT_EQ(GameController::instance->inkController->limitInk, budget);
    EXPECT_EQ(GameDataManager::instance().getPlayedLevelUsedInk(), -1.0f);
    harness->reload();
    harness->step(2);
    ASSERT_TRUE(press("EditorStop"));
    harness->step();
    ASSERT_EQ(harness->engine().sceneName(), "Editor");
    EXPECT_TRUE(level() == built);
    EXPECT_EQ(editor().session().document.selection(), selected);
    ASSERT_TRUE(press("EditorUndo"));
    EXPECT_TRUE(level().hint.empty()) << "the history came back too";
    EXPECT_TRUE(GameDataManager::instance().getEditedLevelForGameScene().empty());
}

TEST_F(EditorScene, NamesAndSavesATemplateAsTheirOwn) {
    open({.from = EditorRequest::From::Packaged, .level = 3});
    const LevelData packaged = level();
    ASSERT_TRUE(press("EditorName"));
    for (int i = 0; i < 20; ++i) press("EditorNameErase");
    for (const char c : std::string("HILL")) {
        const std::string key = std::string("Key") + c;
        bool pressed = false;
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (!pressed && node.name == key) {
                const Vector2 at{node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
                harness->engine().input().scriptMouseMove(at);
                harness->engine().input().scriptMouseDown(0, at);
                harness->step();
                harness->engine().input().scriptMouseUp(0, at);
                harness->step();
                pressed = true;
            }
        ASSERT_TRUE(pressed) << key;
    }
    ASSERT_TRUE(press("EditorNameDone"));
    EXPECT_EQ(level().name, "Hill") << "a capital first, as a phone's keys";
    // Leaving with the change unsaved asks first.
    ASSERT_TRUE(press("EditorBack"));
    EXPECT_TRUE(editor().leavePanel->activeSelf());
    ASSERT_TRUE(press("EditorStay"));
    EXPECT_FALSE(editor().leavePanel->activeSelf());

    ASSERT_TRUE(press("EditorSave"));
    harness->engine().subsystem<platform::WriteQueue>().settleAll();
    const fs::path folder = harness->dataDir() / "levels";
    ASSERT_TRUE(fs::exists(folder / "Hill.json"));
    EXPECT_TRUE(fs::exists(folder / "Hill.png"));
    const auto text = platform::files::readText(folder / "Hill.json");
    ASSERT_TRUE(text);
    const auto saved = parseLevelFile(*text, "Hill.json");
    ASSERT_TRUE(saved);
    LevelData expected = packaged;
    expected.name = "Hill";
    EXPECT_TRUE(*saved == expected);
    EXPECT_FALSE(PlayerLevelFiles::proof(harness->engine().app(), "Hill")) << "saved unproven";
    // Nothing has won it yet: nothing to pass on, and the toast says so.
    ASSERT_TRUE(press("EditorShare"));
    EXPECT_FALSE(fs::exists(harness->dataDir() / "shared" / "Hill.inkfall"));
    EXPECT_TRUE(editor().toast && editor().toast->shownText() &&
                editor().toast->shownText()->starts_with("Not shared: "));

    // Saved, it leaves at once, to the player's levels.
    ASSERT_TRUE(press("EditorBack"));
    harness->step(2);
    EXPECT_EQ(harness->engine().sceneName(), "Start");

    // A template saved again under a name already taken becomes a level of its own beside it.
    open({.from = EditorRequest::From::Packaged, .level = 3});
    editor().session().document.edit().name = "Hill";
    ASSERT_TRUE(press("EditorSave"));
    EXPECT_TRUE(fs::exists(folder / "Hill 2.json"));
    EXPECT_EQ(level().name, "Hill 2");
}

// A player's level opens with the proof kept with it, and saved unchanged keeps it; changed, it is unproven.
TEST_F(EditorScene, APlayersLevelKeepsItsProofUntilItChanges) {
    const platform::Application& app = harness->engine().app();
    harness->start(Scenes::kBoot);
    harness->step();
    LevelData mine = LevelDocument::blank();
    mine.name = "Mine";
    ASSERT_EQ(GameDataManager::instance().storePlayerLevel("Mine", writeLevelFile(mine)), "Mine");
    ASSERT_TRUE(PlayerLevelFiles::storeProof(app, "Mine", R"({"won": true, "tapWins": false})",
                                             platform::InputRecording(1080, 1920)));
    open({.from = EditorRequest::From::PlayerLevel, .name = "Mine"});
    EXPECT_TRUE(level() == mine);
    EXPECT_NE(editor().statusLine->text().find("Proven"), std::string::npos) << editor().statusLine->text();
    ASSERT_TRUE(press("EditorSave"));
    EXPECT_TRUE(PlayerLevelFiles::proof(app, "Mine"));
    EXPECT_FALSE(fs::exists(harness->dataDir() / "levels" / "Mine 2.json")) << "saved over itself";

    ASSERT_TRUE(press("EditorAddTarget"));
    tap({0.0f, -1.0f});
    ASSERT_TRUE(press("EditorSave"));
    EXPECT_FALSE(PlayerLevelFiles::proof(app, "Mine"));
}

// The proof runs beside the editor, which shows its stage as it goes and then the rule that failed: here the
// ball sits over the target, so any tap that lets it go wins.
TEST_F(EditorScene, AFailedProofNamesItsRule) {
    open();
    LevelData& level = editor().session().document.edit();
    level.character = {0.0f, 1.5f};
    level.target = {0.0f, -2.0f};
    level.hint.push_back({});
    level.hint[0].points = {{-1.8f, -3.0f}, {-1.5f, -3.0f}, {-1.2f, -3.0f}};
    editor().session().document.commit();
    ASSERT_TRUE(press("EditorProve"));
    EXPECT_TRUE(editor().proving());
    EXPECT_NE(editor().statusLine->text().find("Proving: "), std::string::npos) << editor().statusLine->text();
    // A test play meanwhile leaves the proof going.
    ASSERT_TRUE(press("EditorPlay"));
    harness->step(2);
    ASSERT_TRUE(press("EditorStop"));
    harness->step();
    ASSERT_TRUE(harness->stepUntil([&] { return !editor().proving(); }, 20000));
    ASSERT_TRUE(editor().session().proof);
    EXPECT_FALSE(editor().session().proof->ok);
    EXPECT_EQ(editor().session().proof->failedRule, "A lone tap wins");
    EXPECT_NE(editor().statusLine->text().find("Not proven: A lone tap wins"), std::string::npos)
        << editor().statusLine->text();
    ASSERT_TRUE(press("EditorSave"));
    EXPECT_FALSE(PlayerLevelFiles::proof(harness->engine().app(), "My level")) << "a failed proof is no proof";
}

}  // namespace
}  // namespace editor_test
