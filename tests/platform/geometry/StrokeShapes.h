// Stroke centre lines, and their ribbon outlines as the drawing code builds them, for geometry tests.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Math.h"
#include "platform/geometry/StrokeOutline.h"

namespace geometry_test {

using platform::Vector2;

// Outline while drawing: the newest point's offset points straight up.
inline std::vector<Vector2> liveOutline(const std::vector<Vector2>& points, float widthStart,
                                        float widthEnd) {
    platform::StrokeOutline stroke;
    stroke.reset(widthStart, widthEnd);
    for (Vector2 p : points) stroke.addPoint(p);
    return stroke.outline();
}

// Outline of a finished stroke: the last point reuses the angle of the one before it.
inline std::vector<Vector2> finalOutline(const std::vector<Vector2>& points, float widthStart,
                                         float widthEnd) {
    platform::StrokeOutline stroke;
    stroke.reset(widthStart, widthEnd);
    for (Vector2 p : points) stroke.addPoint(p);
    stroke.finish();
    return stroke.outline();
}

// Resamples a dense polyline to points about `spacing` apart, as the pointer spacing test does.
inline std::vector<Vector2> resample(const std::vector<Vector2>& dense, float spacing) {
    std::vector<Vector2> points{dense.front()};
    for (const Vector2 p : dense) {
        if (Vector2::distance(p, points.back()) > spacing) points.push_back(p);
    }
    return points;
}

template <class Curve>
std::vector<Vector2> sampleCurve(Curve curve, float t0, float t1, int steps, float spacing = 0.1f) {
    std::vector<Vector2> dense;
    for (int k = 0; k <= steps; ++k) dense.push_back(curve(t0 + (t1 - t0) * float(k) / float(steps)));
    return resample(dense, spacing);
}

inline std::vector<Vector2> straightStroke() {
    return sampleCurve([](float t) { return Vector2{t, 0.5f * t}; }, 0.0f, 3.0f, 600);
}

inline std::vector<Vector2> uStroke() {
    return sampleCurve(
        [](float t) {
            if (t < 1.0f) return Vector2{0.0f, 2.0f - 2.0f * t};
            if (t < 2.0f) return Vector2{1.5f * (t - 1.0f), 0.0f};
            return Vector2{1.5f, 2.0f * (t - 2.0f)};
        },
        0.0f, 3.0f, 900);
}

// Fast zig-zag: long strokes that reverse at a sharp angle, points far apart.
inline std::vector<Vector2> zigZagStroke() {
    std::vector<Vector2> points;
    for (int leg = 0; leg < 8; ++leg) {
        for (int k = 0; k < 6; ++k) {
            const float x = leg % 2 == 0 ? 0.25f * float(k) : 1.25f - 0.25f * float(k);
            points.push_back({x, 0.12f * float(leg) + 0.02f * float(k)});
        }
    }
    return points;
}

// Straight out and exactly back over itself.
inline std::vector<Vector2> reversalStroke() {
    std::vector<Vector2> points;
    for (int k = 0; k <= 10; ++k) points.push_back({0.1f * float(k), 0.0f});
    for (int k = 9; k >= 0; --k) points.push_back({0.1f * float(k) + 0.03f, 0.0f});
    return points;
}

// Out and straight back, the way back just below the way out, closer than the stroke's width.
inline std::vector<Vector2> tightHairpinStroke() {
    std::vector<Vector2> points;
    for (int k = 0; k <= 5; ++k) points.push_back({0.1f * float(k), 0.0f});
    for (int k = 5; k >= 0; --k) points.push_back({0.1f * float(k) + 0.02f, -0.06f});
    return points;
}

// Goes right, turns a full circle (crossing its own path) and goes on.
inline std::vector<Vector2> loopStroke() {
    return sampleCurve(
        [](float t) {
            if (t < 1.0f) return Vector2{2.0f * t, 0.0f};
            if (t < 2.0f) {
                const float a = (t - 1.0f) * 2.0f * platform::kPi;
                return Vector2{2.0f + 0.8f * std::sin(a), 0.8f - 0.8f * std::cos(a)};
            }
            return Vector2{2.0f + 2.0f * (t - 2.0f), 0.0f};
        },
        0.0f, 3.0f, 3000);
}

// Turns closer together than the stroke width, so neighbouring turns overlap.
inline std::vector<Vector2> spiralStroke() {
    return sampleCurve(
        [](float t) {
            const float r = 0.3f + 0.04f * t;
            return Vector2{r * std::cos(t), r * std::sin(t)};
        },
        0.0f, 6.0f * platform::kPi, 6000);
}

inline std::vector<Vector2> figureEightStroke() {
    return sampleCurve(
        [](float t) {
            return Vector2{1.5f * std::sin(t), 1.5f * std::sin(t) * std::cos(t)};
        },
        0.0f, 2.0f * platform::kPi + 0.3f, 4000);
}

// A gentle wave drawn rightwards: its outline is simple but for the twisted newest quad.
inline std::vector<Vector2> waveStroke(int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) {
        const float x = 0.095f * float(i);
        points.push_back({x, 2.0f * std::sin(0.3f * x)});
    }
    return points;
}

// A long wandering stroke of about `count` points.
inline std::vector<Vector2> longStroke(int count) {
    std::vector<Vector2> points;
    Vector2 p{0.0f, 0.0f};
    float heading = 0.0f;
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        heading += 0.35f * std::sin(float(i) * 0.07f) + 0.2f * std::sin(float(i) * 0.31f);
        p += Vector2{std::cos(heading), std::sin(heading)} * 0.1001f;
    }
    return points;
}

// A jittery scribble with sharp turns at every few points (deterministic).
inline std::vector<Vector2> scribbleStroke(int count) {
    std::vector<Vector2> points;
    Vector2 p{0.0f, 0.0f};
    unsigned state = 12345u;
    float heading = 0.0f;
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        state = state * 1664525u + 1013904223u;
        const float r = float(state >> 8) / float(1u << 24);
        heading += (i % 5 == 0) ? 2.6f * (r - 0.5f) * 2.0f : 0.3f * (r - 0.5f);
        p += Vector2{std::cos(heading), std::sin(heading)} * 0.11f;
    }
    return points;
}

// Points flung all over a phone screen: every long segment crosses many others.
inline std::vector<Vector2> widelySpreadStroke(int count) {
    std::vector<Vector2> points;
    unsigned state = 64u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    while (int(points.size()) < count) points.push_back({-1.9f + 3.8f * next(), -3.3f + 6.6f * next()});
    return points;
}

// Across the whole screen and back, each leg one segment, the legs closer together than the stroke is
// wide, so every ribbon lies over its neighbours'.
inline std::vector<Vector2> wideZigzagStroke(int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i) points.push_back({i % 2 ? 1.9f : -1.9f, -3.3f + 0.0165f * float(i)});
    return points;
}

// A star polygon of `count` corners (odd), each joined to the one about half way round: every edge crosses
// most of the others, and the winding climbs towards the middle.
inline std::vector<Vector2> starPolygon(int count) {
    std::vector<Vector2> ring;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * platform::kPi * float((i * (count / 2)) % count) / float(count);
        ring.push_back({2.0f * std::cos(a), 2.0f * std::sin(a)});
    }
    return ring;
}

// Rows across the screen, then columns up and down it: the ribbons cross in a lattice whose cells stay
// open, a region with dozens of holes.
inline std::vector<Vector2> latticeStroke() {
    std::vector<Vector2> points;
    for (int row = 0; row < 12; ++row) {
        const float y = -3.0f + 0.55f * float(row);
        for (int k = 0; k <= 38; ++k)
            points.push_back({(row % 2 ? 1.9f - 0.1f * float(k) : -1.9f + 0.1f * float(k)), y});
    }
    for (int column = 0; column < 8; ++column) {
        const float x = 1.9f - 0.54f * float(column);
        for (int k = 0; k <= 62; ++k)
            points.push_back({x, column % 2 ? -3.2f + 0.1f * float(k) : 3.0f - 0.1f * float(k)});
    }
    return points;
}

// Small loops strung along a line, each over the last: a ribbon that crosses itself at every turn.
inline std::vector<Vector2> loopingStroke(int loops) {
    return sampleCurve(
        [](float t) {
            return Vector2{-1.8f + 0.12f * t + 0.3f * std::sin(t), 0.3f * std::cos(t)};
        },
        0.0f, 2.0f * platform::kPi * float(loops), 400 * loops);
}

// Every point followed by near copies of itself, a few millionths away.
inline std::vector<Vector2> withNearDuplicates(const std::vector<Vector2>& ring) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        for (int k = 0; k < 3; ++k) out.push_back(ring[i] + Vector2{1e-6f * float(k), -2e-6f * float(k % 2)});
    }
    return out;
}

// Every edge cut into `parts` nearly collinear pieces, each midpoint off the line by a hair.
inline std::vector<Vector2> withCollinearRuns(const std::vector<Vector2>& ring, int parts) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
        for (int k = 0; k < parts; ++k) {
            const float t = float(k) / float(parts);
            out.push_back(a + (b - a) * t + Vector2{0.0f, k % 2 ? 1e-6f : 0.0f});
        }
    }
    return out;
}

inline std::vector<Vector2> scaled(std::vector<Vector2> ring, float factor) {
    for (Vector2& p : ring) p = p * factor;
    return ring;
}

}  // namespace geometry_test
