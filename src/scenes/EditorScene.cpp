// The level editor's scene "Editor": the level as the play scene builds it, framed between a top bar (back,
// name, save, share, and a line of what the level is) and two rows of tools (pieces to place; edits, test
// play and proof), with the name keys and the leave question as panels over it. Scene data: builders only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editor/LevelEditor.h"
#include "editor/TestPlay.h"
#include "gameplay/Adjustment.h"
#include "gameplay/DrawingManager.h"
#include "level/Obstacle.h"
#include "level/ObstacleManager.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "scenes/Art.h"
#include "scenes/Looks.h"
#include "progress/UIConst.h"
#include "proof/LevelProof.h"
#include "scenes/PlayScreen.h"
#include "scenes/PlayWorld.h"
#include "scenes/Scenes.h"
#include "scenes/StartArt.h"
#include "scenes/Toasts.h"
#include "ui/Toast.h"
#include "screenshots/ScreenShotCapture.h"

namespace Scenes {
namespace {

using platform::Button;
using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Handle;
using platform::RectDef;
using platform::Vector2;
namespace ui = platform::ui;
using Tool = LevelEditor::Tool;

constexpr float kTopBar = 170.0f;
constexpr float kStatus = 64.0f;
// Eight keys and seven gaps take 8 * 130 + 7 * 5 = 1075 units, which just fits the 1080 that
// keyAt() lays them out in; a larger key or gap would push the row past the sides.
constexpr float kKey = 130.0f;
constexpr float kGap = 5.0f;
constexpr float kHelp = 60.0f;
// The rows keep above the banner's strip, as the play area does in play.
constexpr float kStrip = UIConst::BANNER_STRIP;
// From the bottom up: the banner's strip, then two rows of keys with a gap below, between and
// above them, then the help line. That is 335 units on top of the strip, and the editor gets the
// same figure as its bottomBar.
constexpr float kBottomRows = kStrip + 2.0f * kKey + 3.0f * kGap + kHelp;
constexpr Color kBar{0.99f, 0.98f, 0.95f, 0.96f};
constexpr Color kTool{0.36f, 0.42f, 0.55f, 1.0f};
constexpr Color kAction{0.16f, 0.48f, 0.36f, 1.0f};
constexpr Color kArmed{0.95f, 0.35f, 0.1f, 1.0f};
constexpr Color kPanelShade{0.0f, 0.0f, 0.0f, 0.55f};

using Command = std::function<void(LevelEditor&)>;

// The editor's proof is the level checker's, run beside the game.
class CheckerProof final : public EditorProof {
public:
    // An adapter: it holds the checker's proof by value and passes each call on, so the editor
    // only deals with the EditorProof interface.
    CheckerProof(std::filesystem::path assets, std::string text, std::string name)
        : proof_(std::move(assets), std::move(text), std::move(name)) {}
    void step() override { proof_.step(); }
    bool done() const override { return proof_.done(); }
    float progress() const override { return proof_.progress(); }
    std::string stage() const override { return proof_.stage(); }
    ProofOutcome outcome() const override {
        const ProofResult& r = proof_.result();
        // Filled by position, so the order here has to follow the order of ProofOutcome's fields.
        return {r.ok, r.failedRule, r.line, r.solution};
    }

private:
    LevelProof proof_;
};

// A labelled button that runs `command` on the editor, `handler` naming it for scripts.
Button& button(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& label,
               Color color, const char* handler, Handle<LevelEditor> editor, Command command,
               float fontSize = 31.0f) {
    Button& b = ui::createButton(parent, name, rect, looks::rounded(color, 22.0f), {.handler = handler},
                                 looks::label(label, fontSize, looks::kWhite, true));
    // The listener holds a handle instead of a reference and tests it on each click, so a button
    // that outlives the editor does nothing. A Command takes lambdas and plain member pointers
    // such as &LevelEditor::undo alike, since std::function calls both with the editor as the
    // object.
    b.addListener([editor, command = std::move(command)] {
        if (editor) command(*editor);
    });
    return b;
}

// Takes the label to be the button's first child and doesn't check for null, so it is only for
// buttons made with a label, and nothing may be put in front of that label.
platform::Text& labelOf(Button& b) { return *b.gameObject().children()[0]->getComponent<platform::Text>(); }

// The n-th of eight keys across a row whose bottom is `bottom` units above the screen's.
RectDef keyAt(int n, float bottom) {
    // Centres the row, then turns a key's left edge into an offset of its middle from the screen's
    // centre: left is 2.5, so key 0 sits at 2.5 + 65 - 540 = -472.5 and key 7 at +472.5.
    const float left = (1080.0f - 8.0f * kKey - 7.0f * kGap) * 0.5f;
    return RectDef::anchored({0.5f, 0.0f}, {kKey, kKey},
                             {left + kKey * 0.5f + static_cast<float>(n) * (kKey + kGap) - 540.0f, bottom});
}

void topBar(GameObject& canvas, LevelEditor& editor, Handle<LevelEditor> e) {
    GameObject& bar = ui::createImage(canvas, "TopBar", RectDef::horizontalBand(1.0f, kTopBar + kStatus),
                                      {.color = kBar})
                          .gameObject();
    // x is the button's left edge on a 1080-unit row, turned into an offset from the centre: Back,
    // at 20 and 150 wide, gets -445. The four buttons leave 20 units at the sides and 15 between
    // them, so widening one means moving its neighbours.
    const auto at = [](float x, float width) {
        return RectDef::anchored({0.5f, 1.0f}, {width, kKey}, {x + width * 0.5f - 540.0f, -20.0f});
    };
    button(bar, "Back", at(20.0f, 150.0f), "Back", StartArt::kButton, "EditorBack", e, &LevelEditor::back);
    Button& name = button(bar, "Name", at(185.0f, 510.0f), "", kTool, "EditorName", e, &LevelEditor::openName, 40.0f);
    // The button starts with an empty label; the editor gets the text object so that it can write
    // the level's name there.
    editor.nameLabel = &labelOf(name);
    button(bar, "Save", at(710.0f, 170.0f), "Save", kAction, "EditorSave", e, [](LevelEditor& l) { l.save(); });
    button(bar, "Share", at(895.0f, 165.0f), "Share", kAction, "EditorShare", e, &LevelEditor::share);
    RectDef status = RectDef::anchored({0.5f, 1.0f}, {1040.0f, kStatus}, {0.0f, -kTopBar + 4.0f});
    editor.statusLine = &ui::createText(bar, "Status", status, looks::label("", 38.0f, StartArt::kInkText));
}

void toolRows(GameObject& canvas, LevelEditor& editor, Handle<LevelEditor> e) {
    GameObject& rows = ui::createImage(canvas, "Tools", RectDef::horizontalBand(0.0f, kBottomRows), {.color = kBar})
                           .gameObject();
    const float upper = kStrip + 2.0f * kGap + kKey;
    // Builds the command for a placing key. The tool and shape are captured by value because the
    // command runs long after this function has returned.
    const auto tool = [](Tool t, ObstacleShape shape = ObstacleShape::Square) {
        return [t, shape](LevelEditor& l) { l.choose(t, shape); };
    };
    struct Add {
        const char* name;
        const char* handler;
        Tool tool;
        ObstacleShape shape;
    };
    // The order is the order on screen, as n counts the keys from the left. The seven entries fill
    // keys 0 to 6, and Hint takes key 7 below, so an eighth entry would land on top of it. Four
    // entries share Tool::Obstacle and are told apart by their shape.
    const Add adds[] = {{"Ball", "EditorAddBall", Tool::Ball, ObstacleShape::Square},
                        {"Target", "EditorAddTarget", Tool::Target, ObstacleShape::Square},
                        {"Box", "EditorAddBox", Tool::Obstacle, ObstacleShape::Square},
                        {"Disc", "EditorAddDisc", Tool::Obstacle, ObstacleShape::Circle},
                        {"Wedge", "EditorAddWedge", Tool::Obstacle, ObstacleShape::Polygon},
                        {"Picture", "EditorAddPicture", Tool::Obstacle, ObstacleShape::Custom},
                        {"Pin", "EditorAddPin", Tool::Pin, ObstacleShape::Square}};
    int n = 0;
    for (const Add& a : adds) {
        Button& b = button(rows, a.name, keyAt(n++, upper), a.name, kTool, a.handler, e, tool(a.tool, a.shape));
        // Ties each button's background image to its tool and shape, so the editor can find the
        // one to recolour when the choice changes.
        editor.toolButtons.push_back({a.tool, a.shape, b.gameObject().getComponent<platform::Image>()});
    }
    // Unlike the placing keys, this one is a toggle: a second press while the hint tool is chosen
    // goes back to Select.
    Button& hint = button(rows, "Hint", keyAt(7, upper), "Hint", kTool, "EditorDrawHint", e, [](LevelEditor& l) {
        l.choose(l.tool() == Tool::Hint ? Tool::Select : Tool::Hint);
    });
    editor.toolButtons.push_back({Tool::Hint, ObstacleShape::Square, hint.gameObject().getComponent<platform::Image>()});
    // The resting colour has to be the one the buttons were created with, or a button would not
    // return to its first look after being armed.
    editor.toolColour = kTool;
    editor.armedColour = kArmed;
    editor.hintLabel = &labelOf(hint);

    const float lower = kStrip + kGap;
    editor.undoButton = &button(rows, "Undo", keyAt(0, lower), "Undo", StartArt::kButton, "EditorUndo", e, &LevelEditor::undo);
    editor.redoButton = &button(rows, "Redo", keyAt(1, lower), "Redo", StartArt::kButton, "EditorRedo", e, &LevelEditor::redo);
    editor.deleteButton =
        &button(rows, "Delete", keyAt(2, lower), "Delete", StartArt::kButton, "EditorDelete", e, &LevelEditor::removeSelected);
    editor.duplicateButton =
        &button(rows, "Copy", keyAt(3, lower), "Copy", StartArt::kButton, "EditorDuplicate", e, &LevelEditor::duplicate);
    editor.colourButton =
        &button(rows, "Colour", keyAt(4, lower), "Fixed", StartArt::kButton, "EditorColour", e, &LevelEditor::toggleColour);
    // These are the colours the obstacles themselves use, so the editor's button can match the
    // pieces in the level.
    editor.fixedColour = Obstacle::kGreenColor;
    editor.fallingColour = Art::kYellowObstacle;
    // Reads the button through the editor's field, so the Colour button has to be created and
    // stored first.
    editor.colourLabel = &labelOf(*editor.colourButton);
    Button& grid = button(rows, "Grid", keyAt(5, lower), "Grid on", StartArt::kButton, "EditorGrid", e, &LevelEditor::toggleGrid);
    editor.gridLabel = &labelOf(grid);
    button(rows, "Play", keyAt(6, lower), "Play", kAction, "EditorPlay", e, &LevelEditor::play);
    button(rows, "Prove", keyAt(7, lower), "Prove", kAction, "EditorProve", e, &LevelEditor::prove);
    // Starts at the top of the upper row's gap, 275 units above the strip; its own 60 units bring
    // it to 335, the top of the band.
    RectDef help = RectDef::anchored({0.5f, 0.0f}, {1040.0f, kHelp}, {0.0f, kStrip + 2.0f * kKey + 3.0f * kGap});
    editor.helpLine = &ui::createText(rows, "Help", help, looks::label("", 34.0f, StartArt::kSoftText));
}

// A panel over the whole screen that keeps the pointer from the editor below.
GameObject& panel(GameObject& canvas, const char* name, Vector2 size) {
    // The full-screen shade is the panel itself and the card is its first child, which the callers
    // fetch as children()[0]. The panel is returned switched off, so it can be filled without
    // showing and stays hidden until it is activated.
    GameObject& shade = ui::createImage(canvas, name, RectDef::fill(), {.color = kPanelShade}).gameObject();
    ui::createImage(shade, "Card", RectDef::anchored({0.5f, 0.5f}, size), looks::rounded(StartArt::kCard, 40.0f));
    shade.setActive(false);
    return shade;
}

void nameKeys(GameObject& canvas, LevelEditor& editor, Handle<LevelEditor> e) {
    GameObject& shade = panel(canvas, "NamePanel", {1060.0f, 1500.0f});
    GameObject& card = *shade.children()[0];
    ui::createText(card, "Title", RectDef::anchored({0.5f, 1.0f}, {1000.0f, 100.0f}, {0.0f, -50.0f}),
                   looks::label("Name your level", 56.0f, StartArt::kInkText, true));
    ui::createImage(card, "Field", RectDef::anchored({0.5f, 1.0f}, {960.0f, 130.0f}, {0.0f, -180.0f}),
                    looks::rounded(StartArt::kSlot, 20.0f, false));
    editor.nameField = &ui::createText(card, "Typed", RectDef::anchored({0.5f, 1.0f}, {940.0f, 130.0f}, {0.0f, -180.0f}),
                                       looks::label("", 56.0f, StartArt::kInkText, true));
    // 38 characters at seven to a row make six rows, the last holding three keys.
    const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789";
    constexpr int kAcross = 7;
    constexpr float kWide = 136.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int row = static_cast<int>(i) / kAcross, column = static_cast<int>(i) % kAcross;
        // Column 3 is the middle one, so columns run from -423 to +423 around the card's centre,
        // 141 units apart, and each row lies 135 units below the one before.
        const RectDef rect = RectDef::anchored(
            {0.5f, 1.0f}, {kWide, kKey},
            {(static_cast<float>(column) - 3.0f) * (kWide + kGap), -330.0f - static_cast<float>(row) * (kKey + kGap)});
        const char c = keys[i];
        // The character is captured by value, one copy per key. Letter keys send the capital shown
        // in the list; choosing the case is left to the editor.
        button(card, std::string("Key") + c, rect, std::string(1, c), kTool, "EditorNameKey", e,
               [c](LevelEditor& l) { l.typeName(c); }, 44.0f);
    }
    // The seventh row, right under the six rows of characters. More than 42 characters would run
    // into it, so the 6 has to grow with the list.
    const float last = -330.0f - 6.0f * (kKey + kGap);
    // Here x is the middle of the key, not its left edge. The four keys span -490 to 500 with 10
    // units between them.
    const auto wide = [&](float x, float width) { return RectDef::anchored({0.5f, 1.0f}, {width, kKey}, {x, last}); };
    Button& capitals = button(card, "Capitals", wide(-390.0f, 200.0f), "ABC", StartArt::kButton, "EditorNameCapitals", e,
                              &LevelEditor::toggleCapitals);
    editor.capitalsLabel = &labelOf(capitals);
    button(card, "Space", wide(-105.0f, 350.0f), "Space", StartArt::kButton, "EditorNameSpace", e,
           [](LevelEditor& l) { l.typeName(' '); });
    button(card, "Erase", wide(175.0f, 190.0f), "Erase", StartArt::kButton, "EditorNameErase", e, &LevelEditor::eraseName);
    button(card, "Done", wide(390.0f, 220.0f), "Done", kAction, "EditorNameDone", e, &LevelEditor::closeName);
    editor.namePanel = &shade;
}

void leaveQuestion(GameObject& canvas, LevelEditor& editor, Handle<LevelEditor> e) {
    GameObject& shade = panel(canvas, "LeavePanel", {900.0f, 720.0f});
    GameObject& card = *shade.children()[0];
    ui::createText(card, "Question", RectDef::anchored({0.5f, 1.0f}, {840.0f, 180.0f}, {0.0f, -50.0f}),
                   looks::label("Leave the editor?\nYour changes are not saved.", 50.0f, StartArt::kInkText, true));
    // Buttons are 130 high and their offsets 140 apart, which leaves 10 units between them.
    const auto row = [](float y) { return RectDef::anchored({0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, y}); };
    button(card, "SaveAndLeave", row(330.0f), "Save and leave", kAction, "EditorSaveAndLeave", e, [](LevelEditor& l) {
        // Leaves only when the save succeeded; after a failed one the player is still in the
        // editor with the changes.
        if (l.save()) l.leave();
    }, 44.0f);
    button(card, "Leave", row(190.0f), "Leave without saving", StartArt::kButton, "EditorLeave", e, &LevelEditor::leave, 44.0f);
    button(card, "Stay", row(50.0f), "Keep editing", kTool, "EditorStay", e, &LevelEditor::stay, 44.0f);
    editor.leavePanel = &shade;
}

// Over the play scene while the level is tried: a Stop button under the play screen's top bar.
void testPlayBar(Engine& e) {
    GameObject& canvas = ui::createCanvas(e, "EditorTestPlay", {.sortOrder = 5});
    // The trial runs in another scene, so the canvas must outlive the change of scene. TestPlay
    // sits on the same canvas and therefore lasts exactly as long as the Stop button that calls
    // it.
    canvas.setPersistent(true);
    auto& trial = canvas.addComponent<TestPlay>();
    Handle<TestPlay> handle = trial;
    Button& stop = ui::createButton(canvas, "Stop", RectDef::anchored({0.0f, 1.0f}, {270.0f, 120.0f}, {20.0f, -kPlayTopBar - 15.0f}),
                                    looks::rounded({0.75f, 0.22f, 0.18f, 1.0f}, 60.0f), {.handler = "EditorStop"},
                                    looks::label("Stop test", 44.0f, looks::kWhite, true));
    stop.addListener([handle] {
        if (handle) handle->stop();
    });
}

}  // namespace

// Sets up the same camera, edges, tuning, obstacle manager, pins and drawing as the play scene,
// but with LevelEditor in charge in place of the game controller. The interface is built last,
// because its builders store their labels and buttons in the editor's fields.
void buildEditor(Engine& e) {
    addPlayCamera(e);
    GameObject& world = e.createObject("EditorWorld");
    GameObject& edges = addPlayAreaEdges(e, world);
    // Has to come before addDrawing(), which takes the tuning.
    Adjustment& adjustment = addPlayTuning(e);
    e.createObject("ObstacleManager").addComponent<ObstacleManager>();
    addPinMarkers(e);
    e.createObject("ScreenShotCapture").addComponent<ScreenShotCapture>();
    DrawingManager& drawing = addDrawing(e, adjustment);

    // After the drawing, so it reads a stroke in the frame the drawing finished it.
    auto& editor = e.createObject("LevelEditor").addComponent<LevelEditor>();
    Handle<LevelEditor> handle = editor;
    // The editor gets the scene's functions as values, so it can make level pieces, the test bar
    // and proofs without calling the scene code by name.
    editor.levelTemplate = levelTemplateOf;
    editor.edges = &edges;
    editor.drawing = &drawing;
    editor.buildTestPlayBar = testPlayBar;
    // Each call makes a fresh proof that belongs to the caller. The engine is captured by
    // reference and so must outlive the editor; its resource root is read when a proof starts.
    editor.startProof = [&e](std::string text, std::string name) -> std::unique_ptr<EditorProof> {
        return std::make_unique<CheckerProof>(e.resources().root(), std::move(text), std::move(name));
    };
    // Tells the editor how much of the screen its bars cover, 234 units at the top and kBottomRows
    // at the bottom, so these must follow the heights topBar() and toolRows() use.
    editor.topBar = kTopBar + kStatus;
    editor.bottomBar = kBottomRows;
    editor.playTopBar = kPlayTopBar;

    GameObject& canvas = ui::createCanvas(e, "EditorUI");
    RectDef note = RectDef::anchored({0.5f, 0.0f}, {900.0f, 50.0f});
    // With the pivot at the middle of the bottom edge, placing the note sets where its lower edge
    // goes. The editor keeps the rect, not the text, since it is the position that changes.
    note.pivot = {0.5f, 0.0f};
    editor.hiddenNote = ui::createText(canvas, "HiddenNote", note,
                                       looks::label("Shaded: out of sight in play", 32.0f, looks::kWhite, true))
                            .gameObject()
                            .getComponent<platform::RectTransform>();
    topBar(canvas, editor, handle);
    toolRows(canvas, editor, handle);
    editor.toast = &addToast(canvas);
    // Over the level, clear of the tools.
    editor.toast->gameObject().getComponent<platform::RectTransform>()->setPosition({0.0f, kBottomRows + 30.0f});
    // The panels are added after the bars and the toast, so that they lie over them when shown.
    nameKeys(canvas, editor, handle);
    leaveQuestion(canvas, editor, handle);
    addAnalytics(e);
}

}  // namespace Scenes
