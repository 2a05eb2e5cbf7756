// Cost of one 1080 x 1920 software-rendered frame: ~50 sprites and a 1,000-point stroke, against a bare
// clear.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/StandardSubsystems.h"

namespace {

// Times Renderer::render() alone, on a world built once per run from three flags. Each benchmark
// passes a Scene to run(), which builds a RenderRig with its own engine, camera and temporary
// folder, draws once untimed and then draws in the timed loop. The engine's frame() is not called,
// so frame updates stay out of the figures. The flags are filled by position in the benchmark
// calls, so their order here matters.
struct Scene {
    bool sprites = false;
    bool line = false;
    bool turned = true;  // sprites at assorted angles, as bodies in play are
};

class RenderRig {
public:
    // The process id in the folder name keeps two runs at the same time from sharing, and
    // deleting, one folder.
    explicit RenderRig(Scene scene)
        : dir_(std::filesystem::temp_directory_path() /
               ("inkfall-render-bench-" + std::to_string(::getpid()))),
          engine_(def(dir_)),
          scene_(scene) {
        platform::installStandardSubsystems(engine_);
        engine_.setSubsystem(std::make_unique<platform::Renderer>(engine_, platform::RendererDef{}));
        platform::GameObject& eye = engine_.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 0.0f, -10.0f});
        eye.addComponent<platform::Camera>().setBackgroundColor({0.95f, 0.93f, 0.88f, 1.0f});
        if (scene.sprites) addSprites();
        if (scene.line) addLine();
    }
    // The engine shuts down while its data folder still exists. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~RenderRig() {
        engine_.shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    void render() { engine_.renderer()->render(); }

private:
    static platform::EngineDef def(const std::filesystem::path& dir) {
        platform::EngineDef d;
        d.persistentDataPath = dir;
        return d;
    }
    void addSprites() {
        const auto ball = platform::Sprite::circle(100);
        const auto box = platform::Sprite::roundedBox(300, 60, 20.0f);
        // Ten columns by five rows, with i / 10 as integer division: i = 23 gives column 3, row 2,
        // so x = -0.85 and y = 0.
        for (int i = 0; i < 50; ++i) {
            platform::GameObject& o = engine_.createObject("Sprite");
            o.transform().setPosition({-2.5f + (i % 10) * 0.55f, -4.0f + (i / 10) * 2.0f, 0.0f});
            if (scene_.turned) o.transform().setRotation(i * 0.37f);
            auto& r = o.addComponent<platform::SpriteRenderer>();
            // Odd sprites are balls and even ones boxes, 25 of each sharing two sprite objects.
            r.setSprite(i % 2 ? ball : box);
            r.setColor({0.2f + (i % 5) * 0.15f, 0.4f, 0.8f, 1.0f});
            r.setSortingOrder(i % 3);
        }
    }
    void addLine() {
        platform::GameObject& o = engine_.createObject("Stroke");
        auto& l = o.addComponent<platform::LineRenderer>();
        l.setUseWorldSpace(false);
        std::vector<platform::Vector3> points;
        for (int i = 0; i < 1000; ++i) {
            // Dividing by 999 makes t reach exactly 1 at the last point, so the stroke runs from x
            // = -2.5 to 2.5.
            const float t = static_cast<float>(i) / 999.0f;
            points.push_back({-2.5f + 5.0f * t, 3.0f * std::sin(t * 18.0f) * (1.0f - t * 0.5f), 0.0f});
        }
        l.setPositions(points);
        l.setStartWidth(0.15f);
        l.setEndWidth(0.15f);
        l.setStartColor({0.5f, 0.5f, 0.5f, 1.0f});
        l.setEndColor({0.5f, 0.5f, 0.5f, 1.0f});
        // Above the sprites' orders of 0 to 2.
        l.setSortingOrder(10);
    }

    // Must stay declared before engine_: members are initialised in this order, and def(dir_)
    // reads the path.
    std::filesystem::path dir_;
    platform::Engine engine_;
    Scene scene_;
};

void run(benchmark::State& state, Scene scene) {
    RenderRig rig(scene);
    rig.render();  // warm up: texture uploads and batch capacity
    for (auto _ : state) rig.render();
}

void BM_ClearOnly(benchmark::State& state) { run(state, {}); }
void BM_FiftySprites(benchmark::State& state) { run(state, {true, false}); }
// The third flag turns rotation off; the other calls leave it out and keep its default of true.
void BM_FiftyUprightSprites(benchmark::State& state) { run(state, {true, false, false}); }
void BM_ThousandPointLine(benchmark::State& state) { run(state, {false, true}); }
void BM_FullFrame(benchmark::State& state) { run(state, {true, true}); }

BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftySprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiftyUprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandPointLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
