// The editor's view of its level: the level itself as the play scene builds it (through the level
// template the scenes give), held still, and over it what only the editor shows: the grid and the
// selection's outline and handles. Follows the document: the level is built again whenever it changed.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "editor/LevelDocument.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace platform {
class Engine;
class GameObject;
class LineRenderer;
}  // namespace platform
class Level;

class EditorView {
public:
    using LevelTemplate = std::function<platform::Template(const LevelData&)>;

    // `playTopBar`: the canvas units the play screen's top bar covers at the top of the screen.
    EditorView(platform::Engine& engine, LevelTemplate levelTemplate, platform::GameObject* edges,
               float playTopBar);
    ~EditorView();
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    // Builds the level again when `level` differs from the one shown; draws grid and handles.
    void show(const LevelData& level, const LevelDocument::Selection& selection, bool grid);
    // The camera as the editor frames it: the play area between the bars of `topUnits` and `bottomUnits`
    // canvas units.
    void frameForEditing(float topUnits, float bottomUnits);
    // For a picture as the game shows the level: the game's own framing, no grid, no handles and no hint,
    // until the next show().
    void showAsInPlay();

    // Level space (the level root's frame) from a screen point, and the level's place in the world.
    platform::Vector2 toLevel(platform::Vector2 screen) const;
    float placedY() const { return placedY_; }
    // The line in level space above which the play screen shows none of the level at this screen's shape
    // (beyond its top, or under its top bar); shaded in the editor. At or above the play area's top when
    // play shows all of it.
    float hiddenAbove() const { return hiddenAbove_; }
    // The half size of each custom obstacle's picture, zero for the other shapes.
    const std::vector<platform::Vector2>& pictureHalves() const { return pictureHalves_; }
    // The ink budget the shown level's hint gives it, as the play scene derives it; nothing without a hint.
    std::optional<int> inkBudget() const { return budget_; }

private:
    void rebuild(const LevelData& level);
    void drawGrid(bool grid);
    void showHint(bool shown);
    void drawSelection(const LevelData& level, const LevelDocument::Selection& selection);
    platform::LineRenderer& line(const char* name, int order, platform::Color color, float width);

    platform::Engine& engine_;
    LevelTemplate levelTemplate_;
    platform::Handle<platform::GameObject> edges_;
    platform::Handle<platform::GameObject> root_;
    platform::Handle<platform::GameObject> pen_;
    platform::Handle<Level> level_;
    platform::Handle<platform::GameObject> overlay_;
    platform::Handle<platform::GameObject> grid_;
    platform::Handle<platform::LineRenderer> outline_;
    platform::Handle<platform::LineRenderer> stalk_;
    platform::Handle<platform::GameObject> rotateKnob_;
    platform::Handle<platform::GameObject> resizeKnob_;
    platform::Handle<platform::GameObject> hidden_;
    float playTopBar_ = 0.0f;
    float hiddenAbove_ = 0.0f;
    std::optional<LevelData> shown_;
    std::vector<platform::Vector2> pictureHalves_;
    std::optional<int> budget_;
    float placedY_ = 0.0f;
};
