/*
 * Runs the level editor: each update turns keys and presses into changes of the session's
 * document, advances a running proof by one step, then redraws the view and the controls from that
 * state. A drag works from a snapshot taken at the press and becomes one history step at release.
 * The editor's commit() first passes the level through the file writer and reader, and reverts
 * what the reader refuses. The session lives in a shared slot outside the editor, so a test play
 * can load another scene and come back to the same document, proof and saved state.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "editor/EditGeometry.h"
#include "editor/EditorRequest.h"
#include "gameplay/DrawingManager.h"
#include "gameplay/DrawnStroke.h"
#include "gameplay/StrokeInput.h"
#include "level/ShareFile.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "level/PlayArea.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceCanvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "progress/PlayerLevelFiles.h"
#include "progress/UIConst.h"
#include "screenshots/ScreenShotCapture.h"
#include "shared/GameState.h"
#include "shared/SceneNames.h"
#include "start/LevelSharing.h"
#include "ui/Toast.h"

namespace {

using platform::Vector2;
using Kind = LevelDocument::Selection::Kind;

// The packaged pictures a custom obstacle may show, in the order the Picture button offers them.
constexpr std::array<const char*, 8> kPictures{"art/rock", "art/arch", "art/cradle", "art/crag",
                                               "art/mushroom", "art/spike", "art/spur", "art/steps"};
// A press that moves less than this is a tap: it selects and moves nothing.
constexpr float kTapSlop = 0.05f;
// A hint stroke needs this many points to be drawn as dashes (the first, one more, the last).
constexpr std::size_t kShortestStroke = 3;

// The editor that awoke last, or null; awake() sets it and onDestroy() clears it.
EngineOwned<LevelEditor*> running = nullptr;

// Only the measure its shape uses is filled in: a size for a square, a radius for a circle, three
// points for a polygon. A custom shape gets none here; place() gives it its picture.
LevelData::Obstacle newObstacle(ObstacleShape shape, ObstacleType type, Vector2 at) {
    LevelData::Obstacle o;
    o.shape = shape;
    o.type = type;
    o.position = at;
    switch (shape) {
        case ObstacleShape::Square: o.size = {1.2f, 0.3f}; break;
        case ObstacleShape::Circle: o.radius = 0.4f; break;
        case ObstacleShape::Polygon: o.points = {{0.0f, 0.5f}, {-0.5f, -0.4f}, {0.5f, -0.4f}}; break;
        default: break;
    }
    return o;
}

// Gives the level the request names, or nothing with the reason in `problem`. The caller opens a
// blank level in the second case, so each failing path has to leave a reason for the log.
std::optional<LevelData> readRequested(platform::Engine& engine, const EditorRequest& request,
                                       std::string& problem) {
    switch (request.from) {
        case EditorRequest::From::Blank: return LevelDocument::blank();
        case EditorRequest::From::Packaged: {
            const std::string name = "levels/Level_" + std::to_string(request.level);
            const auto text = engine.resources().readText(name, {".json"});
            if (!text) {
                problem = name + ".json cannot be read";
                return std::nullopt;
            }
            return readLevelFile(*text, problem);
        }
        case EditorRequest::From::PlayerLevel: {
            const auto text =
                platform::files::readText(PlayerLevelFiles::levelPath(engine.app(), request.name), ShareFile::kMaxBytes);
            if (!text) {
                problem = request.name + " cannot be read";
                return std::nullopt;
            }
            return readLevelFile(*text, problem);
        }
        case EditorRequest::From::File: {
            auto file = readLevelOrShareFile(request.file, problem);
            if (!file) return std::nullopt;
            // Only the level is taken here; keptProof() reads the file again for the proof and
            // solution that may come with it.
            return file->level;
        }
    }
    return std::nullopt;
}

// A proof kept with the level it opens (a player's level's, or a share file's): it proves the level as it
// opened, so saving it unchanged keeps it. A failed one ("ok": false) is no proof.
std::optional<ProofOutcome> keptProof(platform::Engine& engine, const EditorRequest& request) {
    std::optional<std::string> line;
    std::optional<platform::InputRecording> solution;
    if (request.from == EditorRequest::From::PlayerLevel) {
        line = PlayerLevelFiles::proof(engine.app(), request.name);
        solution = PlayerLevelFiles::solution(engine.app(), request.name);
    } else if (request.from == EditorRequest::From::File) {
        std::string problem;
        if (auto file = readLevelOrShareFile(request.file, problem); file && file->solution) {
            line = file->proof;
            solution = std::move(file->solution);
        }
    }
    // Both halves are needed: the line states the outcome, and the solution is the recording that
    // save() stores beside it.
    if (!line || !solution) return std::nullopt;
    // Parsing with exceptions off turns malformed text into a discarded value, which is no object
    // and so fails the next test. In an object, a missing "ok" counts as true.
    const nlohmann::json proof = nlohmann::json::parse(*line, nullptr, false);
    if (!proof.is_object() || proof.value("ok", true) != true) return std::nullopt;
    return ProofOutcome{true, "", *line, std::move(solution)};
}

}  // namespace

LevelEditor* LevelEditor::current() { return running; }

void LevelEditor::awake() {
    running = this;
    // Back from a test play, or a new edit: nothing plays the edited level now.
    GameDataManager::instance().setEditedLevelForGameScene("");
    openFromRequest();
}

void LevelEditor::onDestroy() {
    // Cleared only if still this one: should another editor awake before this one is destroyed,
    // its pointer must survive.
    if (running == this) running = nullptr;
}

// Picks the session to work on: a request opens its own level even when a session is kept, a kept
// session goes on when nothing was requested, and with neither a blank level is opened.
void LevelEditor::openFromRequest() {
    // A reference to the shared slot itself, so that the assignment further down stores the new
    // session where the next editor looks for it.
    std::shared_ptr<EditorSession>& kept = EditorSession::current();
    const std::optional<EditorRequest> request = takeEditorRequest(engine());
    if (kept && !request) {
        session_ = kept;
        return;
    }
    std::string problem;
    std::optional<LevelData> level =
        request ? readRequested(engine(), *request, problem) : std::optional<LevelData>(LevelDocument::blank());
    if (!level) {
        Log::e("EDITOR", "cannot open the level: " + problem);
        level = LevelDocument::blank();
    }
    session_ = std::make_shared<EditorSession>();
    session_->document = LevelDocument(std::move(*level));
    // A packaged level is a template: its name is the packaged one's until the player names it.
    if (request && request->from == EditorRequest::From::PlayerLevel) session_->savedAs = request->name;
    // The text as opened is the first saved state, so a level just opened has no changes to save.
    // save() moves this mark on after each successful store.
    session_->savedText = session_->text();
    // After a failed read the document holds the blank level, which must not inherit a proof that
    // belongs to the requested one.
    if (request && problem.empty()) session_->proof = keptProof(engine(), *request);
    // The proof is tied to a copy of the level it was made for; later edits change the document
    // but not this copy.
    if (session_->proof) session_->proven = session_->document.level();
    kept = session_;
    if (!problem.empty()) say("That level could not be opened: a blank one instead");
}

void LevelEditor::start() {
    // The view is built here and not in awake(); until then refresh() returns at once.
    view_ = std::make_unique<EditorView>(engine(), levelTemplate, edges, playTopBar);
    // The game's drawing stays off until choose() arms the hint tool, or a press meant for a piece
    // would draw a stroke as well.
    if (drawing) drawing->gameObject().setActive(false);
    refresh();
}

// Keys come before the pointer, so an undo or a deletion ends a drag before this frame could move
// the piece again. The refresh comes last and shows the result of all three. While a name is
// typed, presses do not reach the level.
void LevelEditor::update() {
    readKeys();
    if (!name_) handlePointer();
    stepProof();
    refresh();
}

// --- Input -------------------------------------------------------------------------------------

void LevelEditor::readKeys() {
    for (const std::string& key : engine().input().keysPressed()) {
        if (name_) {
            if (key == "Return" || key == "Keypad Enter" || key == "Escape")
                closeName();
            else
                name_->typeKey(key);
            // Keys typed into the name are not shortcuts: Backspace erases a letter here and must
            // not also delete the selected piece.
            continue;
        }
        if (key == "Ctrl+Z") undo();
        if (key == "Ctrl+Y" || key == "Ctrl+Shift+Z") redo();
        if (key == "Delete" || key == "Backspace") removeSelected();
        if (key == "Ctrl+D") duplicate();
        // Escape steps back one layer at a time: first it closes the leave panel, then drops the
        // tool, and only with neither does it leave the editor.
        if (key == "Escape") {
            if (leavePanel && leavePanel->activeSelf())
                stay();
            else if (tool_ != Tool::Select)
                choose(Tool::Select);
            else
                back();
        }
    }
}

void LevelEditor::handlePointer() {
    if (tool_ == Tool::Hint) {
        takeHintStroke();
        return;
    }
    const StrokeInput input(engine());
    const Vector2 point = view_->toLevel(input.screenPosition());
    // A press on the interface is the interface's; the drag it starts stays there.
    if (input.buttonDown() && !input.mouseOverInterface() && !input.firstFingerOverInterface()) pressAt(point);
    if (drag_ == Drag::None) return;
    // The frame of the release moves the piece too, so it ends where the finger lifted. A press
    // and release within one frame pass through pressAt(), dragTo() and commit() in that order.
    if (input.buttonHeld() || input.buttonUp()) dragTo(point);
    if (input.buttonUp()) {
        drag_ = Drag::None;
        beforeDrag_.reset();
        // The whole drag becomes one step here. A tap has put the level back as it was, so the
        // document adds no step for it.
        commit();
    }
}

// Decides what a press starts: with a tool armed it places a piece, otherwise it takes hold of a
// handle of the selected obstacle, or of the piece under the point. A press on nothing clears the
// selection.
void LevelEditor::pressAt(Vector2 point) {
    LevelDocument& doc = session_->document;
    pressedAt_ = point;
    if (tool_ != Tool::Select) {
        place(point);
        return;
    }
    // The selected obstacle's handles come before whatever lies under them.
    if (LevelData::Obstacle* selected = doc.selectedObstacle()) {
        const auto index = static_cast<std::size_t>(doc.selection().index);
        const auto& halves = view_->pictureHalves();
        // The picture's half size comes from the view, which has measured the level it shows;
        // without an entry for this obstacle the size is taken as zero.
        const EditGeometry::Handles handles =
            EditGeometry::handlesOf(*selected, index < halves.size() ? halves[index] : Vector2{});
        const auto on = [&](Vector2 at) { return Vector2::distance(at, point) <= EditGeometry::kReach; };
        if (on(handles.rotate) || (handles.resize && on(*handles.resize))) {
            // Where both handles are within reach, as on a small obstacle, turning wins.
            drag_ = on(handles.rotate) ? Drag::Rotate : Drag::Resize;
            // Every later dragTo() works from this snapshot and not from the last frame's result,
            // so snapping to the grid does not add up into drift.
            beforeDrag_ = doc.level();
            return;
        }
    }
    const LevelDocument::Selection picked = EditGeometry::pick(doc.level(), point, view_->pictureHalves());
    doc.select(picked);
    if (picked.kind == Kind::None) return;
    drag_ = Drag::Move;
    beforeDrag_ = doc.level();
}

// Moves follow the finger from where the piece was; a tap leaves it where it is.
void LevelEditor::dragTo(Vector2 point) {
    LevelDocument& doc = session_->document;
    const LevelData& before = *beforeDrag_;
    LevelData& level = doc.edit();
    const LevelDocument::Selection s = doc.selection();
    const auto i = static_cast<std::size_t>(s.index);
    const bool grid = session_->grid;
    // What was pressed must still be there, and as it was when pressed (a key may have changed it since).
    const auto same = [&](const auto& now, const auto& then) { return i < now.size() && now.size() == then.size(); };
    // The ball and the target cannot vanish, so they need no count. An empty selection passes only
    // for a move: that is the state after commit() has refused a newly placed piece, and the
    // switch below then moves nothing.
    const bool there = s.kind == Kind::Obstacle ? same(level.obstacles, before.obstacles)
                       : s.kind == Kind::Pin    ? same(level.pins, before.pins)
                       : s.kind == Kind::Hint   ? same(level.hint, before.hint)
                                                : s.kind != Kind::None || drag_ == Drag::Move;
    if (!there || ((drag_ == Drag::Rotate || drag_ == Drag::Resize) && s.kind != Kind::Obstacle)) {
        drag_ = Drag::None;
        return;
    }
    if (drag_ == Drag::Rotate) {
        level.obstacles[i].angle = EditGeometry::rotationTowards(before.obstacles[i], point, grid);
        return;
    }
    if (drag_ == Drag::Resize) {
        EditGeometry::resizeTowards(level.obstacles[i], before.obstacles[i], point, grid);
        return;
    }
    const Vector2 moved = point - pressedAt_;
    // Within the slop the whole snapshot goes back. A piece lying off the grid is therefore not
    // snapped by a mere tap, and a piece dragged out and brought back lands exactly where it was.
    if (moved.length() < kTapSlop) {
        level = before;
        return;
    }
    // Snaps the piece's new place and not the finger's, so a piece gripped at its edge does not
    // jump to centre itself under the finger.
    const auto follow = [&](Vector2 from) { return EditGeometry::snap(from + moved, grid); };
    switch (s.kind) {
        case Kind::Ball: level.character = follow(before.character); break;
        case Kind::Target: level.target = follow(before.target); break;
        case Kind::Pin: level.pins[i].position = follow(before.pins[i].position); break;
        case Kind::Obstacle: {
            level.obstacles[i].position = follow(before.obstacles[i].position);
            // Its pins hold it where they were on it.
            const Vector2 shift = level.obstacles[i].position - before.obstacles[i].position;
            for (std::size_t p = 0; p < level.pins.size(); ++p)
                if (level.pins[p].obstacle == s.index) level.pins[p].position = before.pins[p].position + shift;
            break;
        }
        case Kind::Hint: {
            // Only the first point is snapped and the others take the same shift; snapping each
            // one would bend the stroke. This needs a stroke with at least one point, which
            // takeHintStroke() ensures for those drawn here.
            const Vector2 shift = follow(before.hint[i].points[0]) - before.hint[i].points[0];
            for (std::size_t p = 0; p < level.hint[i].points.size(); ++p)
                level.hint[i].points[p] = before.hint[i].points[p] + shift;
            break;
        }
        case Kind::None: break;
    }
}

// Puts the armed tool's piece at the snapped point, selects it and goes on as a drag of that
// piece, so one press can both place and adjust it.
void LevelEditor::place(Vector2 point) {
    LevelDocument& doc = session_->document;
    const Vector2 at = EditGeometry::snap(point, session_->grid);
    LevelData& level = doc.edit();
    switch (tool_) {
        case Tool::Ball:
            level.character = at;
            doc.select({Kind::Ball, 0});
            break;
        case Tool::Target:
            level.target = at;
            doc.select({Kind::Target, 0});
            break;
        case Tool::Obstacle: {
            LevelData::Obstacle o = newObstacle(shape_, colour_, at);
            // Each custom obstacle takes the next picture: index 7 gives the last of the eight,
            // and 8 wraps round to the first.
            if (shape_ == ObstacleShape::Custom) o.picture = kPictures[nextPicture_++ % kPictures.size()];
            level.obstacles.push_back(std::move(o));
            doc.select({Kind::Obstacle, static_cast<int>(level.obstacles.size()) - 1});
            break;
        }
        case Tool::Pin: {
            // The obstacle is looked for under the press itself, while the pin goes to the snapped
            // point. A miss returns before anything is changed and leaves the tool armed for
            // another try.
            const LevelDocument::Selection on = EditGeometry::pick(level, point, view_->pictureHalves());
            if (on.kind != Kind::Obstacle) {
                say("Press on an obstacle to pin it there");
                return;
            }
            level.pins.push_back({at, on.index});
            doc.select({Kind::Pin, static_cast<int>(level.pins.size()) - 1});
            break;
        }
        default: return;
    }
    tool_ = Tool::Select;
    // Placed where pressed; the same press may drag it on.
    commit();
    drag_ = Drag::Move;
    // Taken after commit(), which may have reverted the placement: the drag must start from what
    // the document really holds.
    beforeDrag_ = doc.level();
}

// The game's own drawing makes the stroke: the hint is the points a player's stroke would have. The
// stroke itself goes, and its points show as the hint's dashes.
void LevelEditor::takeHintStroke() {
    const StrokeInput input(engine());
    // Where the press began decides, not where it ends. A press on a button is not taken for a
    // stroke when it is released, and a stroke that ends over a button still counts.
    if (input.buttonDown()) drawingHint_ = !input.mouseOverInterface() && !input.firstFingerOverInterface();
    if (!drawing || !input.buttonUp() || !drawingHint_) return;
    drawingHint_ = false;
    std::vector<Vector2> points;
    // The points are copied out before the stroke's objects are destroyed below. Without a live
    // drawn stroke the list stays empty and is turned down as too short.
    if (drawing->clone && drawing->clone->getComponent<DrawnStroke>() && !drawing->clone->destroyed())
        points = drawing->newVerticies;
    // Strokes and dots are removed after a tap too, or they would stay lying over the level.
    for (const auto& o : engine().objects())
        if (!o->destroyed() && (o->getComponent<DrawnStroke>() || o->name() == "Dot")) engine().destroy(*o);
    drawing->clone.reset();
    if (points.size() < kShortestStroke) {
        say("Draw a longer stroke: a tap is no hint");
        return;
    }
    // The stroke's points are the world's; the hint's are the level's.
    LevelData::HintStroke stroke;
    // The level's root may stand higher or lower in the world: with placedY 0.5, a world point at
    // y 2.0 is 1.5 in the level. Only y differs.
    for (const Vector2& p : points) stroke.points.push_back({p.x, p.y - view_->placedY()});
    session_->document.edit().hint.push_back(std::move(stroke));
    commit();
}

// --- Commands ----------------------------------------------------------------------------------

void LevelEditor::choose(Tool tool, ObstacleShape shape) {
    tool_ = tool;
    shape_ = shape;
    drag_ = Drag::None;
    if (drawing) drawing->gameObject().setActive(tool == Tool::Hint);
    if (tool != Tool::Select) session_->document.select({});
}

void LevelEditor::undo() {
    session_->document.undo();
    // The drag's snapshot belongs to the level before the undo; going on with it would write the
    // old places back.
    drag_ = Drag::None;
}

void LevelEditor::redo() {
    session_->document.redo();
    drag_ = Drag::None;
}

void LevelEditor::removeSelected() {
    if (session_->document.selection().kind == Kind::Ball || session_->document.selection().kind == Kind::Target) {
        say("Every level has its ball and its target: move them instead");
        return;
    }
    session_->document.removeSelected();
    drag_ = Drag::None;
}

void LevelEditor::duplicate() {
    drag_ = Drag::None;
    if (!session_->document.duplicateSelected()) say("Select an obstacle to copy it");
}

// Flips the colour for the next obstacle, unless one is selected: then that obstacle's own type is
// flipped and taken over. With colour_ Green and a Yellow obstacle selected, both end up Green.
void LevelEditor::toggleColour() {
    colour_ = colour_ == ObstacleType::Green ? ObstacleType::Yellow : ObstacleType::Green;
    if (LevelData::Obstacle* o = session_->document.selectedObstacle()) {
        o->type = o->type == ObstacleType::Green ? ObstacleType::Yellow : ObstacleType::Green;
        colour_ = o->type;
        commit();
    }
}

void LevelEditor::toggleGrid() { session_->grid = !session_->grid; }

void LevelEditor::openName() {
    // The name is typed into a buffer of its own, and the document stays as it is until
    // closeName(). While name_ holds a value, readKeys() sends the keys there.
    name_.emplace(session_->document.level().name);
    if (namePanel) namePanel->setActive(true);
}

void LevelEditor::typeName(char c) {
    if (name_) name_->type(c);
}

void LevelEditor::eraseName() {
    if (name_) name_->erase();
}

void LevelEditor::toggleCapitals() {
    if (name_) name_->toggleCapitals();
}

// Return, Enter and Escape all end here, and each keeps the typed text as one history step. If
// commit() refuses the name, the document goes back to its former one.
void LevelEditor::closeName() {
    if (!name_) return;
    session_->document.edit().name = name_->text();
    commit();
    name_.reset();
    if (namePanel) namePanel->setActive(false);
}

// Tests the text with the reader before the scene changes, so a refused level leaves the player in
// the editor with the reason. The session stays in its shared slot, where openFromRequest() finds
// it on the way back.
void LevelEditor::play() {
    std::string problem;
    const std::string text = session_->text();
    if (!readLevelFile(text, problem)) {
        say("The level cannot be played: " + problem);
        return;
    }
    GameDataManager::instance().setEditedLevelForGameScene(text);
    if (buildTestPlayBar) buildTestPlayBar(engine());
    engine().loadScene(SceneNames::kGame);
}

void LevelEditor::prove() {
    // One proof at a time: a second request while one runs is ignored.
    if (session_->proving) return;
    if (!startProof) {
        say("Proving is not available in this game");
        return;
    }
    // The proof works on this copy, so the player may go on editing. Its outcome is later filed
    // against the copy and not against whatever the document holds by then.
    session_->provingLevel = session_->document.level();
    session_->proving = startProof(writeLevelFile(session_->provingLevel), session_->provingLevel.name.empty() ? "level" : session_->provingLevel.name);
    if (!session_->proving) say("Proving is not available in this game");
}

void LevelEditor::stepProof() {
    if (!session_->proving) return;
    // One step for each update keeps the editor responsive while a long proof runs.
    session_->proving->step();
    if (!session_->proving->done()) return;
    // The outcome and the level it is about are set together, and the outcome is taken out before
    // the proof is released.
    session_->proof = session_->proving->outcome();
    session_->proven = session_->provingLevel;
    session_->proving.reset();
    say(session_->proof->ok ? "Proven: the hint wins and nothing easier does"
                            : "Not proven: " + session_->proof->failedRule);
}

// The name the session was last saved under does not count as taken, so saving again replaces that
// level. Otherwise a number is added: if "Arch" and "Arch 2" exist, the result is "Arch 3".
std::string LevelEditor::uniqueName(std::string wanted) const {
    wanted = PlayerLevelFiles::nameFor(wanted.empty() ? "My level" : wanted);
    const auto taken = [&](const std::string& name) {
        return name != session_->savedAs &&
               platform::files::exists(PlayerLevelFiles::levelPath(engine().app(), name));
    };
    if (!taken(wanted)) return wanted;
    for (int n = 2;; ++n)
        if (!taken(wanted + " " + std::to_string(n))) return wanted + " " + std::to_string(n);
}

bool LevelEditor::writePicture(const std::string& name) {
    ScreenShotCapture* capture = ScreenShotCapture::Instance();
    if (!capture) return false;
    // The picture has to be taken between these calls: the view drops the grid, handles and hint
    // here, and show() with frameForEditing() brings the editor's look back afterwards.
    view_->showAsInPlay();
    const bool written = capture->savePlayAreaAs(PlayerLevelFiles::picturePath(engine().app(), name).string());
    view_->show(session_->document.level(), session_->document.selection(), session_->grid);
    view_->frameForEditing(topBar, bottomBar);
    return written;
}

// Stores the level, its picture and its proof under one name, and returns that name, or nothing if
// the level itself could not be stored. A missing picture is only mentioned in the message.
std::optional<std::string> LevelEditor::save() {
    LevelDocument& doc = session_->document;
    const std::string wanted = uniqueName(doc.level().name);
    if (wanted != doc.level().name) {
        // The final name goes into the document before the text is made, so that the stored text
        // carries the name it is stored under.
        doc.edit().name = wanted;
        commit();
    }
    const std::string text = session_->text();
    const auto name = GameDataManager::instance().storePlayerLevel(wanted, text);
    if (!name) {
        say("The level could not be saved");
        return std::nullopt;
    }
    const bool pictured = writePicture(*name);
    const platform::Application& app = engine().app();
    // A proof is stored only if it passed, has its solution and was made for the level as it
    // stands now.
    const bool proven = session_->provenAsIs() && session_->proof->ok && session_->proof->solution;
    if (proven)
        PlayerLevelFiles::storeProof(app, *name, session_->proof->line, *session_->proof->solution);
    else
        PlayerLevelFiles::clearProof(app, *name);
    // Set only after the store succeeded; after a failure the changes still count as unsaved.
    session_->savedAs = *name;
    session_->savedText = text;
    say("Saved as " + *name + (proven ? ", proven" : ", not proven yet") + (pictured ? "" : ", without its picture"));
    return name;
}

void LevelEditor::share() {
    // Sharing works from the stored level, found by its name, so an unsaved or changed one is
    // saved first. If that fails, save() has already told the player.
    if (session_->savedAs.empty() || session_->unsaved())
        if (!save()) return;
    std::string problem;
    const auto file = shareLevel(engine().app(), session_->savedAs, problem);
    say(file ? "Shared as " + file->string() : "Not shared: " + problem);
}

// Unsaved changes bring up the leave panel instead of leaving; without such a panel the editor
// leaves at once.
void LevelEditor::back() {
    if (session_->unsaved() && leavePanel) {
        leavePanel->setActive(true);
        return;
    }
    leave();
}

// To "My levels", where the level saved shows and the next one is created.
void LevelEditor::leave() {
    // Empties the shared slot, so the next editor does not pick this level up again. session_
    // still holds its own share, which the rest of this update() needs.
    EditorSession::current().reset();
    engine().prefs().setInt(UIConst::LOAD_STARTSCENE_MODE, UIConst::MY_LEVELS_MODE);
    engine().loadScene(SceneNames::kStart);
}

void LevelEditor::stay() {
    if (leavePanel) leavePanel->setActive(false);
}

// --- Keeping things in step ----------------------------------------------------------------------

void LevelEditor::commit() {
    LevelDocument& doc = session_->document;
    std::string problem;
    // Writing the level and reading it back applies the reader's own rules to every change made
    // through here, so a level that could not be opened again never becomes a step.
    if (!readLevelFile(writeLevelFile(doc.level()), problem)) {
        doc.revert();
        say("That change cannot be kept: " + problem);
        return;
    }
    doc.commit();
}

// Just under the shaded band's lower edge, or away when play hides nothing.
void LevelEditor::placeHiddenNote() {
    if (!hiddenNote) return;
    const platform::Camera* camera = platform::Camera::main(engine());
    const bool hides = view_->hiddenAbove() < PlayArea::kTop;
    hiddenNote->gameObject().setActive(hides && camera);
    if (!hides || !camera) return;
    const float scale = platform::canvas::scale(engine().screenWidth(), engine().screenHeight());
    const float y = camera->worldToScreenPoint({0.0f, view_->hiddenAbove() + view_->placedY(), 0.0f}).y;
    hiddenNote->setPosition({0.0f, y / scale});
}

void LevelEditor::say(const std::string& message) {
    Log::i("EDITOR: " + message);
    if (toast) toast->show(message);
}

// Writes the whole state to the view and the controls anew, so commands need not update any label
// themselves. The view comes first, because the note and the status line read values it works out
// in show().
void LevelEditor::refresh() {
    if (!view_) return;
    const LevelDocument& doc = session_->document;
    view_->show(doc.level(), doc.selection(), session_->grid);
    view_->frameForEditing(topBar, bottomBar);
    placeHiddenNote();
    const std::string& name = name_ ? name_->text() : doc.level().name;
    if (nameLabel) nameLabel->setText(name.empty() ? "Name the level" : name);
    if (nameField) nameField->setText(name_ ? name_->text() + "_" : "");
    if (capitalsLabel && name_) capitalsLabel->setText(name_->capitals() ? "ABC" : "abc");
    const auto enable = [](platform::Button* button, bool on) {
        // Sets a button only when its state differs, since this runs on every update.
        if (button && button->interactable() != on) button->setInteractable(on);
    };
    enable(undoButton, doc.canUndo());
    enable(redoButton, doc.canRedo());
    const Kind selected = doc.selection().kind;
    enable(deleteButton, selected == Kind::Obstacle || selected == Kind::Pin || selected == Kind::Hint);
    enable(duplicateButton, selected == Kind::Obstacle);
    if (colourLabel) colourLabel->setText(colour_ == ObstacleType::Green ? "Fixed" : "Falls");
    if (colourButton)
        colourButton->gameObject().getComponent<platform::Image>()->setColor(
            colour_ == ObstacleType::Green ? fixedColour : fallingColour);
    if (gridLabel) gridLabel->setText(session_->grid ? "Grid on" : "Grid off");
    if (hintLabel) hintLabel->setText(tool_ == Tool::Hint ? "Done" : "Hint");
    for (const ToolButton& b : toolButtons) {
        // The obstacle buttons share one tool, so the shape tells which of them is lit; for the
        // other tools the shape does not matter.
        const bool armed = b.tool == tool_ && (b.tool != Tool::Obstacle || b.shape == shape_);
        b.image->setColor(armed ? armedColour : toolColour);
    }
    if (statusLine) {
        const std::optional<int> budget = view_->inkBudget();
        std::string status = budget ? "Ink budget " + std::to_string(*budget) : "No hint, no ink budget yet";
        // A running proof is shown ahead of any earlier outcome. The percentage is cut and not
        // rounded: 0.999 shows as 99%, so 100% appears only when the progress reaches 1.
        if (session_->proving)
            status += "   Proving: " + session_->proving->stage() + " " +
                      std::to_string(static_cast<int>(session_->proving->progress() * 100.0f)) + "%";
        else if (session_->provenAsIs())
            status += session_->proof->ok ? "   Proven" : "   Not proven: " + session_->proof->failedRule;
        else
            status += "   Not proven";
        if (!session_->savedAs.empty()) status += session_->unsaved() ? "   Changed since saved" : "   Saved";
        statusLine->setText(status);
    }
    if (helpLine) {
        static constexpr const char* kHelp[] = {
            "Press a piece to select it, drag to move it",
            "Press where the ball starts",
            "Press where the target goes",
            "Press where the obstacle goes",
            "Press on an obstacle to pin it there",
            "Draw the hint as a player would, then press Done",
        };
        // Indexed by the tool's value: the texts must stand in the order of Tool's enumerators,
        // and a new tool needs a text in its place.
        std::string help = kHelp[static_cast<int>(tool_)];
        if (tool_ == Tool::Select && selected == Kind::Obstacle) help = "Drag the round handles to turn or size it";
        helpLine->setText(help);
    }
}
