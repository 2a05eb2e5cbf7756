/*
 * Shows the edited level as game objects, with the grid, the selection's outline and its handles
 * laid over it. show() rebuilds those objects only when the level differs from the copy last
 * built, then refreshes the overlay. A rebuild also sets what the other methods lean on: the
 * height the level was placed at, the band hidden in play and the pictures' half sizes. The
 * overlay is moved to that height so its children take level coordinates, and toLevel() takes the
 * same height off a screen point. frameForEditing() and showAsInPlay() switch the camera between
 * the two views.
 */
#include "editor/EditorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editor/EditGeometry.h"
#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "level/PlayArea.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ReferenceCanvas.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using Kind = LevelDocument::Selection::Kind;

constexpr platform::Color kGridLine{0.25f, 0.3f, 0.45f, 0.12f};
constexpr platform::Color kGridAxis{0.25f, 0.3f, 0.45f, 0.3f};
constexpr platform::Color kSelected{0.95f, 0.35f, 0.1f, 1.0f};
constexpr platform::Color kHiddenShade{0.25f, 0.27f, 0.35f, 0.35f};
constexpr float kOutlineWidth = 0.035f;
constexpr float kKnob = 0.26f;
// Above the level's pieces (the hint dashes draw at 5, the block line at 16), below the interface.
constexpr int kGridOrder = 1;
// The shade draws one below this and the knobs one above, so the knobs cover the ends of the
// lines.
constexpr int kSelectionOrder = 40;
// Room around the play area for its drawn frame.
constexpr float kMargin = 0.2f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

Vector3 at(Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

EditorView::EditorView(platform::Engine& engine, LevelTemplate levelTemplate, GameObject* edges,
                       float playTopBar)
    : engine_(engine), levelTemplate_(std::move(levelTemplate)), edges_(edges), playTopBar_(playTopBar) {
    GameObject& overlay = engine_.createObject("EditorOverlay");
    overlay.setLayer(platform::Layers::kIgnoreRaycast);
    // Set before the calls to line(), which hang their objects under it.
    overlay_ = overlay;
    GameObject& grid = engine_.createObject("Grid", &overlay);
    grid_ = grid;
    outline_ = line("Outline", kSelectionOrder, kSelected, kOutlineWidth);
    stalk_ = line("Stalk", kSelectionOrder, kSelected, kOutlineWidth);
    const auto knob = [&](const char* name) {
        GameObject& o = engine_.createObject(name, &overlay);
        o.transform().setLocalScale({kKnob, kKnob, 1.0f});
        auto& sprite = o.addComponent<platform::SpriteRenderer>();
        sprite.setSprite(platform::Sprite::circle(64, 64.0f));
        sprite.setColor(kSelected);
        sprite.setSortingOrder(kSelectionOrder + 1);
        return platform::Handle<GameObject>(o);
    };
    rotateKnob_ = knob("RotateHandle");
    resizeKnob_ = knob("ResizeHandle");
    // A tint over the part of the play area that lies under play's top bar; rebuild() places and
    // sizes it.
    GameObject& hidden = engine_.createObject("HiddenInPlay", &overlay);
    auto& shade = hidden.addComponent<platform::SpriteRenderer>();
    shade.setSprite(platform::Sprite::roundedBox(4, 4, 0.0f, 4.0f));
    shade.setColor(kHiddenShade);
    shade.setSortingOrder(kSelectionOrder - 1);
    hidden_ = hidden;
}

EditorView::~EditorView() = default;

platform::LineRenderer& EditorView::line(const char* name, int order, platform::Color color, float width) {
    GameObject& o = engine_.createObject(name, overlay_.get());
    auto& l = o.addComponent<platform::LineRenderer>();
    // In level space, under the overlay placed as the level is.
    l.setUseWorldSpace(false);
    l.setStartWidth(width);
    l.setEndWidth(width);
    l.setStartColor(color);
    l.setEndColor(color);
    l.setSortingOrder(order);
    // No points yet, so nothing is drawn until drawSelection() fills the line.
    l.setPositionCount(0);
    return l;
}

void EditorView::show(const LevelData& level, const LevelDocument::Selection& selection, bool grid) {
    // Comes first because drawSelection() indexes the picture sizes that a rebuild makes for this
    // level's obstacles.
    if (!shown_ || *shown_ != level) rebuild(level);
    // The overlay and the hint are switched on at each call, since showAsInPlay() leaves both off.
    overlay_->setActive(true);
    showHint(true);
    drawGrid(grid);
    drawSelection(level, selection);
}

void EditorView::rebuild(const LevelData& level) {
    // The old level goes at once, before the new one is made, so the two never stand in the scene
    // together.
    if (root_) engine_.destroyImmediate(*root_);
    if (pen_) engine_.destroyImmediate(*pen_);
    GameObject& root = engine_.instantiate(levelTemplate_(level));
    root_ = root;
    level_ = root.getComponent<Level>();
    // The copy that show() compares with; a change to the selection or the grid alone leaves it
    // equal and costs no rebuild.
    shown_ = level;
    placedY_ = level_ ? level_->placedY() : 0.0f;
    if (edges_) edges_->transform().setPosition({0.0f, placedY_, 0.0f});
    // The level has just framed the camera as the play scene does.
    if (const platform::Camera* camera = platform::Camera::main(engine_)) {
        const float scale = platform::canvas::scale(engine_.screenWidth(), engine_.screenHeight());
        // The bar's height is in canvas units and screen rows count up from the bottom: a bar of
        // 150 at scale 1 on a 1920 pixel screen ends at row 1770.
        const float row = static_cast<float>(engine_.screenHeight()) - playTopBar_ * scale;
        hiddenAbove_ = camera->screenToWorldPoint({0.0f, row, 0.0f}).y - placedY_;
    }
    // Were the play area's top at 4 and the bar's lower edge at 3.4, the band would be 0.6 high
    // with its centre at 3.7. A bar that ends above the play area gives 0, and the shade is turned
    // off.
    const float band = std::max(0.0f, PlayArea::kTop - hiddenAbove_);
    hidden_->setActive(band > 0.0f);
    hidden_->transform().setLocalPosition({0.0f, PlayArea::kTop - band * 0.5f, 0.0f});
    hidden_->transform().setLocalScale({2.0f * PlayArea::kHalfWidth, band, 1.0f});
    overlay_->transform().setPosition({0.0f, placedY_, 0.0f});
    // Cleared first, so a level without a tutorial does not keep the budget of the one before.
    budget_.reset();
    if (level_ && level_->tutorialSetting) {
        pen_ = level_->tutorialSetting->penPicture;
        if (pen_) pen_->setActive(false);
        budget_ = GameController::hintInkBudget(*level_->tutorialSetting);
    }
    // Held still: the ball waits as in play before the release; the obstacles are static from their start.
    if (level_ && level_->character && level_->character->rigidbody2D)
        level_->character->rigidbody2D->setBodyType(platform::Rigidbody2D::BodyType::Kinematic);
    // One entry for each obstacle, zero unless a picture is found, so an obstacle's index is valid
    // here too.
    pictureHalves_.assign(level.obstacles.size(), {});
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        if (level.obstacles[i].shape != ObstacleShape::Custom) continue;
        // The picture's size is known only from the built object, which is matched by name:
        // obstacle 2 is the child "Obstacle2". Without a match the half size stays zero.
        for (GameObject* child : root.children())
            if (child->name() == "Obstacle" + std::to_string(i))
                if (auto* sprite = child->getComponent<platform::SpriteRenderer>(); sprite && sprite->sprite())
                    pictureHalves_[i] = sprite->sprite()->size() * 0.5f;
    }
}

void EditorView::drawGrid(bool grid) {
    grid_->setActive(grid);
    // The lines are made the first time the grid is shown and afterwards only switched on and off;
    // they hang under the overlay, so a rebuild leaves them alone.
    if (!grid || !grid_->children().empty()) return;
    // One line every grid step, a stronger one through the middle.
    const auto add = [&](Vector2 a, Vector2 b, bool axis) {
        GameObject& o = engine_.createObject("GridLine", grid_.get());
        auto& l = o.addComponent<platform::LineRenderer>();
        l.setStartWidth(0.012f);
        l.setEndWidth(0.012f);
        l.setStartColor(axis ? kGridAxis : kGridLine);
        l.setEndColor(axis ? kGridAxis : kGridLine);
        l.setUseWorldSpace(false);
        l.setSortingOrder(kGridOrder);
        l.setPositionCount(2);
        l.setPosition(0, at(a));
        l.setPosition(1, at(b));
    };
    const float step = EditGeometry::kGrid;
    // Stopping 0.01 short keeps a line off the right edge despite float rounding, and the middle
    // line is found with the same tolerance.
    for (float x = -PlayArea::kHalfWidth + 0.25f; x < PlayArea::kHalfWidth - 0.01f; x += step)
        add({x, PlayArea::kBottom}, {x, PlayArea::kTop}, std::fabs(x) < 0.01f);
    // Starts at the first multiple of the step at or above the bottom: -3.1 / 0.25 = -12.4 rounds
    // up to -12, which gives -3.
    for (float y = std::ceil(PlayArea::kBottom / step) * step; y < PlayArea::kTop - 0.01f; y += step)
        add({-PlayArea::kHalfWidth, y}, {PlayArea::kHalfWidth, y}, std::fabs(y) < 0.01f);
}

// Everything is cleared first, since each kind sets only the parts it uses and would otherwise
// leave the last selection's handles on show. The selection's index must be valid in `level`.
void EditorView::drawSelection(const LevelData& level, const LevelDocument::Selection& selection) {
    outline_->setPositionCount(0);
    stalk_->setPositionCount(0);
    rotateKnob_->setActive(false);
    resizeKnob_->setActive(false);
    const auto ring = [&](Vector2 centre, float radius) {
        constexpr int kSteps = 32;
        // One point more than the steps: the last falls on the first and closes the ring.
        outline_->setPositionCount(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
            outline_->setPosition(i, at(centre + Vector2{std::cos(a), std::sin(a)} * radius));
        }
    };
    switch (selection.kind) {
        case Kind::Ball: ring(level.character, 0.34f); break;
        case Kind::Target: ring(level.target, 0.4f); break;
        case Kind::Pin: ring(level.pins[static_cast<std::size_t>(selection.index)].position, 0.2f); break;
        case Kind::Hint: {
            const auto& points = level.hint[static_cast<std::size_t>(selection.index)].points;
            outline_->setPositionCount(static_cast<int>(points.size()));
            for (std::size_t i = 0; i < points.size(); ++i) outline_->setPosition(static_cast<int>(i), at(points[i]));
            break;
        }
        case Kind::Obstacle: {
            const auto& o = level.obstacles[static_cast<std::size_t>(selection.index)];
            const Vector2 picture = pictureHalves_[static_cast<std::size_t>(selection.index)];
            const Vector2 half = EditGeometry::halfExtent(o, picture);
            // Corners in the obstacle's own frame, the first repeated to close the box; each is
            // turned, then moved to the obstacle's position.
            const Vector2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
            outline_->setPositionCount(5);
            for (int i = 0; i < 5; ++i) outline_->setPosition(i, at(o.position + platform::rotate(corners[i], o.angle / kDegrees)));
            const EditGeometry::Handles handles = EditGeometry::handlesOf(o, picture);
            // The stalk runs from the middle of the box's top side to the rotate knob, and both
            // ends turn with the piece.
            const Vector2 top = o.position + platform::rotate({0.0f, half.y}, o.angle / kDegrees);
            stalk_->setPositionCount(2);
            stalk_->setPosition(0, at(top));
            stalk_->setPosition(1, at(handles.rotate));
            rotateKnob_->setActive(true);
            rotateKnob_->transform().setLocalPosition(at(handles.rotate));
            if (handles.resize) {
                resizeKnob_->setActive(true);
                resizeKnob_->transform().setLocalPosition(at(*handles.resize));
            }
            break;
        }
        case Kind::None: break;
    }
}

// Fits the play area and its margin into the screen between the two bars, given in canvas units.
// It uses the height the level was placed at, so it belongs after a show() that rebuilt the level.
void EditorView::frameForEditing(float topUnits, float bottomUnits) {
    platform::Camera* camera = platform::Camera::main(engine_);
    if (!camera) return;
    const float width = static_cast<float>(engine_.screenWidth());
    const float height = static_cast<float>(engine_.screenHeight());
    const float scale = platform::canvas::scale(engine_.screenWidth(), engine_.screenHeight());
    const float top = topUnits * scale;
    const float bottom = bottomUnits * scale;
    // At least one pixel, so bars that fill the screen can't lead to a division by zero or a
    // negative zoom.
    const float band = std::max(1.0f, height - top - bottom);
    const float levelHeight = PlayArea::kTop - PlayArea::kBottom + 2.0f * kMargin;
    const float levelWidth = 2.0f * (PlayArea::kHalfWidth + kMargin);
    // The tighter of the two fits, so neither height nor width is cut off.
    const float pixelsPerUnit = std::min(band / levelHeight, width / levelWidth);
    // The orthographic size is half the visible height: 1920 pixels at 120 per unit show 16 units,
    // so the size is 8.
    camera->setOrthographicSize(height / (2.0f * pixelsPerUnit));
    const float bandCentre = bottom + band * 0.5f;
    Vector3 eye = camera->transform().position();
    eye.x = 0.0f;
    // With bars of 200 above and 400 below on 1920 pixels, the band's centre is at 1060, 100 above
    // the screen's. At 120 pixels per unit the camera goes 0.83 units down, which lifts the level
    // into the band.
    eye.y = placedY_ + (PlayArea::kTop + PlayArea::kBottom) * 0.5f + (height * 0.5f - bandCentre) / pixelsPerUnit;
    camera->transform().setPosition(eye);
}

// The hint shows in play only once it is asked for; the level's picture is of the level before.
void EditorView::showHint(bool shown) {
    if (!level_ || !level_->tutorialSetting) return;
    // Only dashes whose own state differs are switched, so repeated calls from show() change
    // nothing.
    for (platform::SpriteRenderer* dashed : level_->tutorialSetting->allDashed)
        if (dashed->gameObject().activeSelf() != shown) dashed->gameObject().setActive(shown);
}

void EditorView::showAsInPlay() {
    overlay_->setActive(false);
    showHint(false);
    // Puts back the play scene's framing; returning to editing takes show() for the overlay and
    // frameForEditing() for the camera.
    if (level_) level_->frameCamera();
}

Vector2 EditorView::toLevel(Vector2 screen) const {
    platform::Camera* camera = platform::Camera::main(engine_);
    // Without a camera the screen point comes back unconverted.
    if (!camera) return screen;
    const Vector3 world = camera->screenToWorldPoint({screen.x, screen.y, 0.0f});
    // Only the height is taken off, as the overlay is moved only up or down.
    return {world.x, world.y - placedY_};
}
