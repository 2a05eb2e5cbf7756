// What drawing costs at its worst: accepting one point into a stroke that already holds 1,000 points
// (outline rebuilt from every point, collider rebuilt), and a whole play-scene frame that accepts one,
// against a frame of the same scene holding the same stroke still. The ratio is the counter
// "drawing/still".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/DrawingManager.h"
#include "gameplay/GameController.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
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

// A level with nothing in the stroke's way: character and target sit above the rows it fills.
std::filesystem::path emptyLevelAssets() {
    const auto root = std::filesystem::temp_directory_path() / "inkfall-bench-assets";
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels" / "Level_1.json")
        << R"({"schemaVersion": 1, "character": [-1.5, 3.6], "target": [1.5, 3.6]})";
    return root;
}

class Drawing {
public:
    Drawing() {
        platform::console::setEcho(false);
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
        // Begin a stroke at the first point, then feed it points one frame each.
        press(pathPoint(0) + Vector2{0.0f, -0.2f});
        engine->frame();
        moveFinger(pathPoint(0));
        engine->frame();
        while (next < kStrokePoints) frameAccepting();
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

void BM_AcceptPointIntoThousandPointStroke(benchmark::State& state) {
    Drawing d;
    for (auto _ : state) d.acceptOne();
    state.counters["points_at_end"] = static_cast<double>(d.points());
}
BENCHMARK(BM_AcceptPointIntoThousandPointStroke)->Iterations(200)->Unit(benchmark::kMicrosecond);

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FrameWhileDrawingThousandPointStroke(benchmark::State& state) {
    Drawing d;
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
