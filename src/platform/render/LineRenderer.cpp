/*
 * Turns a list of positions into triangles for a stroke and sends them to the renderer as one
 * untextured batch. Each draw first reduces the positions to distinct world points with their
 * running distance, and width and colour are then interpolated from that distance. One quad per
 * segment, a fan at each bend and optional half-circle caps are appended to the shared batch,
 * which the closing flush submits and empties. The per-point helpers read what collectPoints left
 * behind, so it must run before them.
 */
#include "platform/render/LineRenderer.h"

#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Affine2.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// Points closer than this (world units) are one point: a zero-length segment has no direction.
constexpr float kWeld = 1e-5f;

// A zero vector yields the x axis instead of a division by zero.
Vector2 normalized(Vector2 v) {
    const float length = v.length();
    return length > 0.0f ? v / length : Vector2{1.0f, 0.0f};
}

Vector2 perpendicular(Vector2 d) { return {-d.y, d.x}; }

Vector2 rotate(Vector2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Returns the vertex's index in the shared batch, so triangles stay correct whatever the batch
// already holds.
int pushVertex(Renderer& renderer, Vector2 world, SDL_Color color) {
    std::vector<SDL_Vertex>& vertices = renderer.batchVertices();
    const Vector2 p = renderer.worldToPixel().apply(world);
    vertices.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
    return static_cast<int>(vertices.size()) - 1;
}

// A fan around `centre` from centre + from, turning by `sweep` radians in `steps` slices.
void appendArc(Renderer& renderer, Vector2 centre, Vector2 from, float sweep, int steps, SDL_Color color) {
    const int hub = pushVertex(renderer, centre, color);
    // One sine and cosine serve the whole arc: each slice turns the previous spoke by the same
    // angle. `steps` must be at least 1; callers pass their vertex count plus one.
    const float c = std::cos(sweep / static_cast<float>(steps));
    const float s = std::sin(sweep / static_cast<float>(steps));
    Vector2 spoke = from;
    int previous = pushVertex(renderer, centre + spoke, color);
    std::vector<int>& indices = renderer.batchIndices();
    for (int k = 0; k < steps; ++k) {
        spoke = rotate(spoke, c, s);
        const int next = pushVertex(renderer, centre + spoke, color);
        indices.insert(indices.end(), {hub, previous, next});
        previous = next;
    }
}

}  // namespace

void LineRenderer::setPositionCount(int count) {
    assert(count >= 0 && "position count cannot be negative");
    // Shrinking drops positions from the end; growing keeps the existing ones.
    positions_.resize(static_cast<std::size_t>(count));
}

Vector3 LineRenderer::getPosition(int index) const {
    assert(index >= 0 && index < positionCount() && "line position index out of range");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vector3 position) {
    assert(index >= 0 && index < positionCount() && "line position index out of range");
    positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::setPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::setNumCapVertices(int count) {
    assert(count >= 0 && "cap vertex count cannot be negative");
    numCapVertices_ = count;
}

void LineRenderer::setNumCornerVertices(int count) {
    assert(count >= 0 && "corner vertex count cannot be negative");
    numCornerVertices_ = count;
}

void LineRenderer::collectPoints() {
    // World-space positions go through the default map; local ones follow the object's transform.
    const Affine2 toWorld = useWorldSpace_ ? Affine2{} : Affine2::of(transform());
    points_.clear();
    distances_.clear();
    for (const Vector3& position : positions_) {
        const Vector2 p = toWorld.apply(position.xy());
        if (points_.empty()) {
            points_.push_back(p);
            distances_.push_back(0.0f);
            continue;
        }
        const float step = Vector2::distance(p, points_.back());
        // Measured from the last kept point, not the last position, so a run of tiny steps still
        // adds a point once it has moved far enough in total.
        if (step < kWeld) continue;
        points_.push_back(p);
        distances_.push_back(distances_.back() + step);
    }
}

float LineRenderer::halfWidthAt(std::size_t i) const {
    // Needs at least two kept points, or the total length is zero; draw returns before this
    // otherwise. With widths 0.2 to 0.4, a point 1 unit along a line of 4 has width 0.25 and half
    // width 0.125.
    return 0.5f * lerp(startWidth_, endWidth_, distances_[i] / distances_.back());
}

Color LineRenderer::colorAt(std::size_t i) const {
    const Color c = lerpColor(startColor_, endColor_, distances_[i] / distances_.back());
    return material_ ? multiply(c, material_->color()) : c;
}

void LineRenderer::draw(Renderer& renderer) {
    if (positions_.size() < 2 || (startWidth_ <= 0.0f && endWidth_ <= 0.0f)) return;
    collectPoints();
    const std::size_t n = points_.size();
    // Checked again because welding can collapse several positions into a single point.
    if (n < 2) return;

    std::vector<int>& indices = renderer.batchIndices();
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const Vector2 a = points_[k];
        const Vector2 b = points_[k + 1];
        const Vector2 side = perpendicular(normalized(b - a));
        const SDL_Color ca = Renderer::toSdl(colorAt(k));
        const SDL_Color cb = Renderer::toSdl(colorAt(k + 1));
        const float ha = halfWidthAt(k);
        const float hb = halfWidthAt(k + 1);
        const int first = pushVertex(renderer, a + side * ha, ca);
        pushVertex(renderer, a - side * ha, ca);
        pushVertex(renderer, b + side * hb, cb);
        pushVertex(renderer, b - side * hb, cb);
        // The corners are a left, a right, b left, b right; the two triangles share the edge from
        // a right to b left.
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }

    // Bends: fill the wedge on the outer side between the two segments' edges.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 in = normalized(points_[i] - points_[i - 1]);
        const Vector2 out = normalized(points_[i + 1] - points_[i]);
        const float turn = Vector2::cross(in, out);
        // The cross product is also near zero when the line folds straight back, so the dot
        // product is needed to skip only the straight runs.
        if (std::abs(turn) < 1e-6f && Vector2::dot(in, out) > 0.0f) continue;
        // A positive turn is to the left, which opens the gap on the right, opposite to
        // perpendicular().
        const float outer = turn > 0.0f ? -1.0f : 1.0f;
        const float h = halfWidthAt(i);
        const Vector2 from = perpendicular(in) * (outer * h);
        const Vector2 to = perpendicular(out) * (outer * h);
        // The signed angle carries the arc from one segment's edge to the next. Going right then
        // up, `from` is (0, -h) and `to` is (h, 0), a sweep of +90 degrees; 4 corner vertices
        // split it into 5 slices of 18.
        const float sweep = std::atan2(Vector2::cross(from, to), Vector2::dot(from, to));
        appendArc(renderer, points_[i], from, sweep, numCornerVertices_ + 1, Renderer::toSdl(colorAt(i)));
    }

    if (numCapVertices_ > 0) {
        const int steps = numCapVertices_ + 1;
        const Vector2 startSide = perpendicular(normalized(points_[1] - points_[0]));
        // Starting on the left edge, a positive half turn passes behind the first point, away from
        // the line.
        appendArc(renderer, points_[0], startSide * halfWidthAt(0), kPi, steps, Renderer::toSdl(colorAt(0)));
        const Vector2 endSide = perpendicular(normalized(points_[n - 1] - points_[n - 2]));
        // The negated half width starts on the right edge, so the same positive half turn passes
        // beyond the last point.
        appendArc(renderer, points_[n - 1], endSide * -halfWidthAt(n - 1), kPi, steps,
                  Renderer::toSdl(colorAt(n - 1)));
    }
    renderer.flush();
}

}  // namespace platform
