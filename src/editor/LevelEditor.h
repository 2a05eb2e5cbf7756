// The Editor scene's controller: turns the pointer and the keys into edits of the session's document
// (select, move, rotate and resize by handles, place pieces, draw the hint as a player draws), keeps the
// view in step, and runs the commands of the editor's buttons: undo and redo, delete, duplicate, grid,
// name, test play, prove, save, share and back. The scene gives it its view's level template, its drawing
// and its interface.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorSession.h"
#include "editor/EditorView.h"
#include "editor/NameEntry.h"
#include "editor/EditorProof.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform
class DrawingManager;
class Toast;

class LevelEditor : public platform::Component {
public:
    enum class Tool { Select, Ball, Target, Obstacle, Pin, Hint };

    // --- Scene data -----------------------------------------------------------------------------
    EditorView::LevelTemplate levelTemplate;
    platform::GameObject* edges = nullptr;
    // The game's drawing, on while the hint is drawn.
    DrawingManager* drawing = nullptr;
    ProofStarter startProof;
    // Makes the bar shown over the play scene while the level is tried (with its Stop button).
    std::function<void(platform::Engine&)> buildTestPlayBar;
    // Canvas units the interface takes at the top and the bottom of the screen, where no level shows.
    float topBar = 0.0f;
    float bottomBar = 0.0f;
    // The play screen's top bar, in canvas units: the level beneath it is hidden in play.
    float playTopBar = 0.0f;
    // Says what the shaded band at the top of the level is, beside it.
    platform::RectTransform* hiddenNote = nullptr;
    platform::Text* nameLabel = nullptr;
    platform::Text* statusLine = nullptr;
    platform::Text* helpLine = nullptr;
    platform::GameObject* namePanel = nullptr;
    platform::Text* nameField = nullptr;
    platform::Text* capitalsLabel = nullptr;
    platform::GameObject* leavePanel = nullptr;
    platform::Button* undoButton = nullptr;
    platform::Button* redoButton = nullptr;
    platform::Button* deleteButton = nullptr;
    platform::Button* duplicateButton = nullptr;
    platform::Button* colourButton = nullptr;
    platform::Text* colourLabel = nullptr;
    // The colour button shows the colour of the obstacles it makes: fixed (green) ones, or falling (yellow).
    platform::Color fixedColour{};
    platform::Color fallingColour{};
    platform::Text* gridLabel = nullptr;
    platform::Text* hintLabel = nullptr;
    Toast* toast = nullptr;
    // The tool buttons, the armed one shown in `armedColour`.
    struct ToolButton {
        Tool tool;
        ObstacleShape shape;
        platform::Image* image;
    };
    std::vector<ToolButton> toolButtons;
    platform::Color toolColour{};
    platform::Color armedColour{};

    // --- Commands (the buttons' handlers) -------------------------------------------------------
    // The next press on the level places the piece there; the ball and the target move, being one each.
    void choose(Tool tool, ObstacleShape shape = ObstacleShape::Square);
    void undo();
    void redo();
    void removeSelected();
    void duplicate();
    // Green and yellow: the selected obstacle's type, and the type of those placed next.
    void toggleColour();
    void toggleGrid();
    void openName();
    void typeName(char c);
    void eraseName();
    void toggleCapitals();
    void closeName();
    // Tries the level in the play scene, as the game plays it; Stop (on the bar over it) comes back here.
    void play();
    void prove();
    // Stores the level among the player's own with its picture and, when the last proof was of exactly
    // this level, its proof. Returns the name it was stored as.
    std::optional<std::string> save();
    void share();
    // Back to the start page; asks first when there are unsaved changes.
    void back();
    void leave();
    void stay();

    // --- For checks ----------------------------------------------------------------------------
    EditorSession& session() { return *session_; }
    Tool tool() const { return tool_; }
    std::optional<int> inkBudget() const { return view_ ? view_->inkBudget() : std::nullopt; }
    bool proving() const { return session_->proving != nullptr; }
    EditorView* view() { return view_.get(); }

    // The editor of the running scene, or null.
    static LevelEditor* current();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    enum class Drag { None, Move, Rotate, Resize };

    void openFromRequest();
    void readKeys();
    void handlePointer();
    void pressAt(platform::Vector2 point);
    void dragTo(platform::Vector2 point);
    void place(platform::Vector2 point);
    void takeHintStroke();
    void stepProof();
    // Makes the document's changes one step, unless the level would not read back (then they are
    // dropped and the toast says why).
    void commit();
    void refresh();
    void placeHiddenNote();
    void say(const std::string& message);
    std::string uniqueName(std::string wanted) const;
    bool writePicture(const std::string& name);

    std::shared_ptr<EditorSession> session_;
    std::unique_ptr<EditorView> view_;
    Tool tool_ = Tool::Select;
    ObstacleShape shape_ = ObstacleShape::Square;
    ObstacleType colour_ = ObstacleType::Green;
    std::size_t nextPicture_ = 0;
    Drag drag_ = Drag::None;
    platform::Vector2 grab_{};
    platform::Vector2 pressedAt_{};
    std::optional<LevelData> beforeDrag_;
    std::optional<NameEntry> name_;
    // The press in hint mode began on the level, not on the interface.
    bool drawingHint_ = false;
};
