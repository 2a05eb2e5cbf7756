// What drawing costs. Strokes drawn through the play scene's drawing step: 1,000 points of a gentle
// meander, a zigzag scribble back and forth, a spiral whose turns overlap and a scribble over one small
// spot; 64 points spread wide over the screen; 400 and 700 points back and forth across the whole width.
// Per accepted point, on average and at worst: the drawing step plus the rest of its frame, whose
// physics step pairs the new pieces (goal 0.2 ms). The frame of the release that builds the finished
// body ("finish_ms", goal one frame, 16.7 ms). Then accepting one point into a stroke that
// already holds 1,000 points, and a whole play-scene frame that accepts one, against a frame of the
// same scene holding the same stroke still: the ratio is the counter "drawing/still".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace {

using platform::Vector2;

constexpr int kStrokePoints = 1000;

// Overlapping rows back and forth across the screen, 0.11 apart along a row: every point is taken.
Vector2 pathPoint(int i) {
    constexpr int kPerRow = 34;
    const int row = i / kPerRow;
    const int along = i % kPerRow;
    const float x = -1.85f + 0.11f * static_cast<float>(row % 2 ? kPerRow - 1 - along : along);
    return {x, -3.4f + 0.12f * static_cast<float>(row)};
}

// Rows across the screen joined by half turns wide enough that no turn is sharp, a point every 0.105.
std::vector<Vector2> gentleStroke() {
    constexpr float kRadius = 0.14f, kHalfWidth = 1.9f, kDense = 0.005f;
    std::vector<Vector2> points{{-kHalfWidth, -3.5f}};
    Vector2 at = points.front();
    const auto walkTo = [&](Vector2 p) {
        if (Vector2::distance(p, points.back()) >= 0.105f && points.size() < kStrokePoints)
            points.push_back(p);
    };
    for (bool right = true; points.size() < kStrokePoints; right = !right) {
        const float side = right ? 1.0f : -1.0f;
        for (float x = 0.0f; x <= 2.0f * kHalfWidth; x += kDense) walkTo({at.x + side * x, at.y});
        const Vector2 centre{side * kHalfWidth, at.y + kRadius};
        for (float a = 0.0f; a <= platform::kPi; a += kDense / kRadius)
            walkTo({centre.x + side * kRadius * std::sin(a), centre.y - kRadius * std::cos(a)});
        at = {side * kHalfWidth, at.y + 2.0f * kRadius};
    }
    return points;
}

// Back and forth over one spot, legs of 8 to 12 points that reverse sharply at each end.
std::vector<Vector2> zigzagScribble() {
    std::vector<Vector2> points;
    unsigned state = 2024u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    bool right = true;
    while (points.size() < kStrokePoints) {
        const int legPoints = 8 + static_cast<int>(next() * 5.0f);
        const float y = -1.3f + 0.6f * next(), slope = 0.3f * (next() - 0.5f);
        for (int k = 0; k < legPoints && points.size() < kStrokePoints; ++k) {
            const float along = 0.105f * static_cast<float>(k) - 0.6f;
            points.push_back({right ? along : -along, y + slope * along});
        }
        right = !right;
    }
    return points;
}

// A scribble over one small spot: legs of 4 to 7 points back and forth within a band of 0.3, so
// every leg crosses most of the others.
std::vector<Vector2> scribbleOverOneSpot() {
    std::vector<Vector2> points;
    unsigned state = 7u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    bool right = true;
    while (points.size() < kStrokePoints) {
        const int legPoints = 4 + static_cast<int>(next() * 4.0f);
        const float y = -1.15f + 0.3f * next(), slope = 0.5f * (next() - 0.5f);
        for (int k = 0; k < legPoints && points.size() < kStrokePoints; ++k) {
            const float along = 0.105f * static_cast<float>(k) - 0.3f;
            points.push_back({right ? along : -along, y + slope * along});
        }
        right = !right;
    }
    return points;
}

// Turns 0.12 apart, closer than the stroke's width, so each turn overlaps the next.
std::vector<Vector2> spiralStroke() {
    std::vector<Vector2> points;
    float angle = 0.0f;
    while (points.size() < kStrokePoints) {
        const float r = 0.25f + 0.12f * angle / (2.0f * platform::kPi);
        points.push_back({r * std::cos(angle), -0.5f + r * std::sin(angle)});
        angle += 0.105f / r;
    }
    return points;
}

// Points spread over the whole screen, each segment crossing many others.
std::vector<Vector2> widelySpread() {
    std::vector<Vector2> points;
    unsigned state = 64u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    while (points.size() < 64) points.push_back({-1.9f + 3.8f * next(), -3.3f + 6.6f * next()});
    return points;
}

// From side to side across the screen and back, each leg a single segment, the legs closer together
// than the stroke is wide: every leg's ribbon lies over its neighbours'.
std::vector<Vector2> wideZigzag(int count) {
    std::vector<Vector2> points;
    const float rise = 6.6f / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        points.push_back({i % 2 ? 1.9f : -1.9f, -3.3f + rise * static_cast<float>(i)});
    return points;
}

// A level with nothing in the stroke's way: character and target sit above the rows it fills, the
// character on a shelf so that it stays there once a release sets it free.
std::filesystem::path emptyLevelAssets() {
    const auto root = std::filesystem::temp_directory_path() / "inkfall-bench-assets";
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels" / "Level_1.json")
        << R"({"schemaVersion": 1, "character": [-1.5, 4.2], "target": [1.5, 4.2],
              "obstacles": [{"type": "green", "shape": "square", "position": [-1.5, 3.85], "size": [0.8, 0.2]}]})";
    return root;
}

class Drawing {
public:
    Drawing() {
        platform::log::setEcho(false);
        platform::EngineDef def;
        def.assetsRoot = emptyLevelAssets();
        def.persistentDataPath = std::filesystem::temp_directory_path() / "inkfall-bench";
        engine = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine);
        Scenes::registerAll(*engine);
        GameDataManager::instance().setLevelForGameScene(1);
        engine->startWith(Scenes::kGame);
        engine->frame();
        manager = GameController::instance->drawingManager;
        pointer = engine->find("MousePointer");
        pointer->getComponent<platform::TargetJoint2D>()->setEnabled(false);
    }

    // Presses next to `first` and moves onto it: the stroke begins there.
    void beginStroke(Vector2 first) {
        press(first + Vector2{0.0f, -0.2f});
        engine->frame();
        moveFinger(first);
        engine->frame();
    }
    // Begins a stroke on the rows and feeds it points one frame each.
    void drawRows() {
        beginStroke(pathPoint(0));
        while (next < kStrokePoints) frameAccepting();
    }
    // The drawing step alone takes `at`; returns its seconds.
    double accept(Vector2 at) {
        pinPointer(at);
        const auto start = std::chrono::steady_clock::now();
        manager->drawing();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The frame of the release, which builds the finished body; returns its seconds.
    double release() {
        engine->input().scriptMouseUp(0, screen(pointer->transform().position().xy()));
        const auto start = std::chrono::steady_clock::now();
        engine->frame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void press(Vector2 world) { engine->input().scriptMouseDown(0, screen(world)); }
    void moveFinger(Vector2 world) { engine->input().scriptMouseMove(screen(world)); }
    Vector2 screen(Vector2 world) {
        return platform::Camera::main(*engine)->worldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    void pinPointer(Vector2 at) {
        pointer->getComponent<platform::Rigidbody2D>()->setVelocity({0.0f, 0.0f});
        pointer->transform().setPosition({at.x, at.y, pointer->transform().position().z});
    }
    // The next point of the path, taken by the drawing step alone.
    void acceptOne() {
        pinPointer(pathPoint(next++));
        manager->drawing();
    }
    void frameAccepting() {
        const Vector2 at = pathPoint(next++);
        pinPointer(at);
        moveFinger(at);
        engine->frame();
    }
    std::size_t points() const { return manager->newVerticies.size(); }

    std::unique_ptr<platform::Engine> engine;
    DrawingManager* manager = nullptr;
    platform::GameObject* pointer = nullptr;
    int next = 1;
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration draws the whole stroke, point by point, and releases it.
void drawWhole(benchmark::State& state, std::vector<Vector2> (*shape)()) {
    const std::vector<Vector2> points = shape();
    Drawing d;
    double accepting = 0.0, finishing = 0.0, afterRelease = 0.0;
    // Per point, its fastest run: what the point costs, without the moments another process had the core.
    std::vector<double> fastest(points.size(), std::numeric_limits<double>::infinity());
    std::size_t accepted = 0, pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.beginStroke(points.front());
        state.ResumeTiming();
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The rest of the frame, the finger held still: its physics step pairs the new pieces.
            const double seconds = d.accept(points[i]) + secondsOf([&] { d.engine->frame(); });
            accepting += seconds;
            fastest[i] = std::min(fastest[i], seconds);
        }
        accepted += d.points();
        finishing += d.release();
        // The next frame's step is the body's first: the pieces pair up anew now that it is dynamic.
        afterRelease += secondsOf([&] { d.engine->frame(); });
        state.PauseTiming();
        pieces = d.manager->pathPolygonCollider ? d.manager->pathPolygonCollider->fixtures().size() : 0;
        if (d.manager->clone) d.engine->destroy(*d.manager->clone);
        d.engine->frame();
        state.ResumeTiming();
    }
    const double strokes = static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(accepted) / strokes;
    state.counters["per_point_ms"] = 1e3 * accepting / static_cast<double>(accepted);
    state.counters["worst_point_ms"] = 1e3 * *std::max_element(fastest.begin() + 1, fastest.end());
    state.counters["finish_ms"] = 1e3 * finishing / strokes;
    state.counters["first_step_ms"] = 1e3 * afterRelease / strokes;
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetLabel("goal: per point 0.2 ms at worst, finish and first step 16.7 ms each");
}

struct StrokeCase {
    const char* name;
    std::vector<Vector2> (*shape)();
};
const StrokeCase kStrokes[] = {
    {"BM_DrawGentleStroke", gentleStroke},
    {"BM_DrawZigzagScribble", zigzagScribble},
    {"BM_DrawSpiral", spiralStroke},
    {"BM_DrawScribbleOverOneSpot", scribbleOverOneSpot},
    {"BM_DrawWidelySpread", widelySpread},
    {"BM_DrawWideZigzag400", [] { return wideZigzag(400); }},
    {"BM_DrawWideZigzag700", [] { return wideZigzag(700); }},
};
[[maybe_unused]] const bool kStrokesRegistered = [] {
    for (const StrokeCase& c : kStrokes)
        benchmark::RegisterBenchmark(c.name, drawWhole, c.shape)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

void BM_AcceptPointIntoThousandPointStroke(benchmark::State& state) {
    Drawing d;
    d.drawRows();
    for (auto _ : state) d.acceptOne();
    state.counters["points_at_end"] = static_cast<double>(d.points());
}
BENCHMARK(BM_AcceptPointIntoThousandPointStroke)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileDrawingThousandPointStroke(benchmark::State& state) {
    Drawing d;
    d.drawRows();
    double drawing = 0.0, still = 0.0;
    for (auto _ : state) {
        drawing += secondsOf([&] { d.frameAccepting(); });
        state.PauseTiming();
        // The same scene and stroke, the finger held still: no point is taken.
        still += secondsOf([&] { d.engine->frame(); });
        state.ResumeTiming();
    }
    state.counters["drawing/still"] = drawing / still;
    state.counters["points_at_end"] = static_cast<double>(d.points());
}
BENCHMARK(BM_FrameWhileDrawingThousandPointStroke)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
