// What the interface costs: software-rendered 1080 x 1920 frames of a world with a HUD and an open dialog
// against the same frames with the interface switched off, in blocks alternating within one run (the counter
// "ui/bare"); the text rasterisations per frame when no text changes (0) and when one label changes every
// frame; and the layout and pointer pass alone over a long list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BlockTiming.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::ImageFill;
using platform::ImageShape;
using platform::RectDef;
namespace ui = platform::ui;

constexpr Color kAccent{0.36f, 0.55f, 0.93f, 1.0f};
constexpr Color kInk{0.2f, 0.22f, 0.3f, 1.0f};

// Each benchmark builds its own Rig on the stack, so no scene objects or counters carry over from
// one benchmark to the next.
class Rig {
public:
    explicit Rig(bool render)
        : dir_(std::filesystem::temp_directory_path() / "inkfall-ui-bench"), engine_(def(dir_)) {
        platform::log::setEcho(false);
        platform::installStandardSubsystems(engine_);
        // The renderer goes in after the standard subsystems and only on request. The long-list
        // benchmark passes false, so drawing stays out of its time.
        if (render)
            engine_.setSubsystem(std::make_unique<platform::Renderer>(engine_, platform::RendererDef{}));
    }
    ~Rig() {
        // The destructor body runs before engine_ is destroyed, so the engine is shut down
        // explicitly while its data folder still exists. The folder goes afterwards, and the
        // error_code overload keeps a failed removal from throwing out of a destructor.
        engine_.shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    platform::Engine& engine() { return engine_; }

    // About what a level shows: a camera, obstacles and a ball.
    void world() {
        GameObject& eye = engine_.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 0.0f, -10.0f});
        eye.addComponent<platform::Camera>().setBackgroundColor({0.96f, 0.94f, 0.89f, 1.0f});
        const auto box = platform::Sprite::roundedBox(200, 40, 12.0f);
        // Thirty obstacles in six columns and five rows: i % 6 picks the column and the integer
        // division i / 6 the row. For i = 8 that is column 2, row 1, at (-0.4, -1.9). All share
        // the one box sprite made above.
        for (int i = 0; i < 30; ++i) {
            GameObject& o = engine_.createObject("Obstacle");
            o.transform().setPosition({-2.0f + (i % 6) * 0.8f, -3.5f + (i / 6) * 1.6f, 0.0f});
            o.transform().setRotation(i * 0.3f);
            o.addComponent<platform::SpriteRenderer>().setSprite(box);
        }
    }

    // The play screen's HUD and a win dialog over a dimmed level; returns the ink label.
    platform::Text& screens() {
        GameObject& hud = ui::createCanvas(engine_, "HUD");
        // Only the two canvas roots are remembered; showScreens() reaches everything below them
        // through these pointers.
        canvases_.push_back(&hud);
        ui::createImage(hud, "TopBar", RectDef::horizontalBand(1.0f, 170.0f), {.color = {1, 1, 1, 0.85f}});
        // Button 0 hangs from the left corner at +30 and the others from the right: i = 1 at -30,
        // i = 2 at -170. The step of 140 leaves 20 between buttons 120 wide.
        for (int i = 0; i < 3; ++i)
            ui::createButton(hud, "Button" + std::to_string(i),
                             RectDef::anchored({i == 0 ? 0.0f : 1.0f, 1.0f}, {120, 120},
                                               {i == 0 ? 30.0f : -30.0f - 140 * (i - 1), -25}),
                             {.color = kAccent, .shape = ImageShape::Ellipse}, {},
                             {.text = "?", .fontSize = 56, .bold = true});
        ui::createText(hud, "Level", RectDef::anchored({0.5f, 1}, {500, 80}, {0, -20}),
                       {.text = "Level 7", .fontSize = 60, .color = kInk, .bold = true});
        GameObject& bar =
            ui::createImage(
                hud, "InkBar", RectDef::anchored({0.5f, 1}, {460, 36}, {0, -115}),
                {.color = {0.85f, 0.85f, 0.88f, 1}, .shape = ImageShape::RoundedRect, .cornerRadius = 18})
                .gameObject();
        // A child of the bar, so its fill rect is measured against the bar and not the canvas. The
        // 0.63 matches the "63%" of the ink label.
        ui::createImage(bar, "Fill", RectDef::fill(),
                        {.color = kAccent,
                         .shape = ImageShape::RoundedRect,
                         .cornerRadius = 18,
                         .fill = ImageFill::Horizontal,
                         .fillAmount = 0.63f});
        platform::Text& ink = ui::createText(hud, "Ink", RectDef::anchored({0.5f, 1}, {200, 50}, {300, -110}),
                                             {.text = "63%", .fontSize = 40, .color = kInk});

        GameObject& dialog = ui::createCanvas(engine_, "Dialog", {5});
        canvases_.push_back(&dialog);
        ui::createImage(dialog, "Dim", RectDef::fill(), {.color = {0, 0, 0, 0.45f}});
        GameObject& panel =
            ui::createImage(dialog, "Panel", RectDef::anchored({0.5f, 0.5f}, {860, 900}),
                            {.color = {1, 1, 1, 1}, .shape = ImageShape::RoundedRect, .cornerRadius = 60})
                .gameObject();
        ui::createText(panel, "Title", RectDef::anchored({0.5f, 1}, {700, 120}, {0, -60}),
                       {.text = "Level complete!", .fontSize = 72, .color = kInk, .bold = true});
        // Offsets of -200, 0 and 200 centre the row, with gaps of 40 between stars 160 wide.
        for (int i = 0; i < 3; ++i)
            ui::createImage(panel, "Star" + std::to_string(i),
                            RectDef::anchored({0.5f, 0.5f}, {160, 160}, {(i - 1) * 200.0f, 120}),
                            {.color = {1.0f, 0.78f, 0.2f, 1}, .shape = ImageShape::Ellipse});
        ui::createText(panel, "Sum", RectDef::anchored({0.5f, 0.5f}, {600, 60}, {0, -120}),
                       {.text = "Light 12 / 30", .fontSize = 44, .color = kInk});
        for (int i = 0; i < 3; ++i)
            ui::createButton(panel, "Action" + std::to_string(i),
                             RectDef::anchored({0.5f, 0}, {220, 120}, {(i - 1) * 250.0f, 60}),
                             {.color = kAccent, .shape = ImageShape::RoundedRect, .cornerRadius = 60}, {},
                             {.text = "Next", .fontSize = 48, .bold = true});
        return ink;
    }
    // Does nothing until screens() has filled canvases_.
    void showScreens(bool on) {
        for (GameObject* c : canvases_) c->setActive(on);
    }

private:
    // Static because it runs in the constructor's initialiser list, before engine_ exists.
    static platform::EngineDef def(const std::filesystem::path& dir) {
        platform::EngineDef d;
        d.persistentDataPath = dir;
        return d;
    }

    // Must stay declared before engine_: members are initialised in declaration order, and
    // engine_'s initialiser reads this path.
    std::filesystem::path dir_;
    platform::Engine engine_;
    // Not owned; the engine creates these objects, so the pointers are good only while it keeps
    // them.
    std::vector<GameObject*> canvases_;
};

// Frames per timed block. The per-frame text counter divides by it too, so both uses must share
// this constant.
constexpr int kBlock = 30;

void FrameWithScreensAgainstWithout(benchmark::State& state) {
    Rig rig(true);
    rig.world();
    rig.screens();
    // Untimed frames with the screens up, so that first-use work falls outside the measured
    // blocks.
    rig.engine().frame();
    rig.engine().frame();
    platform::UISystem& system = *platform::UISystem::of(rig.engine());
    long renders = 0;
    long before = 0;
    // The same callable is timed on both sides, so the blocks differ only in whether the canvases
    // are active.
    const auto frame = [&] { rig.engine().frame(); };
    const auto times = bench_support::timeInBlocks(
        state, kBlock, frame, frame,
        [&] {
            rig.showScreens(true);
            rig.engine().frame();  // settles the switch; not timed
            // Read after the settling frame, so text rasterised because the screens came back is
            // not counted.
            before = system.textRenders();
        },
        [&] {
            // The block's renders are added up before the screens are hidden, so the untimed frame
            // below cannot enter the sum.
            renders += system.textRenders() - before;
            rig.showScreens(false);
            rig.engine().frame();
        });
    bench_support::reportRatio(state, "ui", times);
    // Counts one interface block per iteration: 10 iterations of 30 frames divide by 300, so 300
    // renders would show as 1.
    state.counters["textRenders/frame"] =
        static_cast<double>(renders) / (static_cast<double>(state.iterations()) * kBlock);
}
BENCHMARK(FrameWithScreensAgainstWithout)->Iterations(10)->Unit(benchmark::kMicrosecond);

// The ink label counting while a stroke is drawn: one rasterisation per frame, nothing else.
void FrameWithOneChangingText(benchmark::State& state) {
    Rig rig(true);
    rig.world();
    platform::Text& ink = rig.screens();
    // The labels' first rasterisation happens here, ahead of the starting count.
    rig.engine().frame();
    platform::UISystem& system = *platform::UISystem::of(rig.engine());
    const long before = system.textRenders();
    int percent = 0;
    for (auto _ : state) {
        // Runs from "0%" to "99%" and wraps, so consecutive frames never get the same text and
        // each frame has a real change to handle.
        ink.setText(std::to_string(percent++ % 100) + "%");
        rig.engine().frame();
    }
    state.counters["textRenders/frame"] =
        static_cast<double>(system.textRenders() - before) / static_cast<double>(state.iterations());
}
// With no fixed iteration count the library chooses one and may call the function several times;
// each call builds a fresh Rig and takes its own starting count.
BENCHMARK(FrameWithOneChangingText)->Unit(benchmark::kMicrosecond);

// Layout and pointer dispatch alone (no renderer) over a scrolling list of 300 rows with labels.
void LayoutAndPointersOfALongList(benchmark::State& state) {
    Rig rig(false);
    GameObject& root = ui::createCanvas(rig.engine(), "Levels");
    platform::ScrollView& list = ui::createScrollView(root, "List", RectDef::fill(100), {});
    // Rows are parented to the scroll view's content object, which also carries the layout group,
    // and not to the list itself.
    GameObject& content = list.content()->gameObject();
    content.addComponent<platform::LayoutGroup>(platform::LayoutGroupDef{
        .kind = platform::LayoutKind::Vertical, .spacing = {0, 10}, .fillAcross = true, .fitContent = true});
    // Rows of 120 with a spacing of 10 come to 300 * 120 + 299 * 10 = 38990 units, if the layout
    // keeps their height.
    for (int i = 0; i < 300; ++i)
        ui::createButton(content, "Row" + std::to_string(i), RectDef::anchored({0, 1}, {800, 120}), {}, {},
                         {.text = "Level " + std::to_string(i + 1)});
    // The first pass over the newly built rows runs before timing starts.
    rig.engine().frame();
    float y = 900.0f;
    for (auto _ : state) {
        // Scripted before the frame so that this frame has a new pointer position to process.
        rig.engine().input().scriptMouseMove({540.0f, y});
        // Climbs by 7 from 900 to 1502, the first value above 1500, then starts over: 87
        // positions, no two consecutive ones equal, so the pointer moves in each frame.
        y = y > 1500.0f ? 900.0f : y + 7.0f;
        rig.engine().frame();
    }
}
BENCHMARK(LayoutAndPointersOfALongList)->Unit(benchmark::kMicrosecond);

}  // namespace
