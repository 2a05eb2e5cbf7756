// What the engine costs over Box2D: one headless frame of the play scene (a level with 50 balls dropped
// into a box) against a bare Box2D copy of the very same world (bench/BareWorld.h: every body, fixture and
// joint, a contact filter and listener of the same kind), timed in alternating blocks in one run. The
// counter "engine/bare" is the ratio (goal: at most 1.1); "contacts" and "bare_contacts" show that the two
// worlds do the same physics.
#include <benchmark/benchmark.h>

#include <memory>

#include "BareWorld.h"
#include "BenchPlayScene.h"
#include "BlockTiming.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kBodies = 50;
constexpr double kGoal = 1.1;
// The target shows 2 s into the level: the bodies come, and the copy is made, once the level is complete.
constexpr int kSettleFrames = 150;

platform::Vector2 slot(int i) {
    return {-1.5f + 0.3f * static_cast<float>(i % 10), 0.5f + 0.3f * static_cast<float>(i / 10)};
}

// A box with 50 balls falling into it: they pile up and keep about 230 contacts through the run.
void addEngineBodies(platform::Engine& engine) {
    auto& floor = engine.createObject("Floor");
    floor.transform().setPosition({0.0f, -2.0f, 0.0f});
    floor.addComponent<platform::BoxCollider2D>().setSize({4.0f, 0.4f});
    for (float x : {-2.1f, 2.1f}) {
        auto& wall = engine.createObject("Wall");
        wall.transform().setPosition({x, 0.0f, 0.0f});
        wall.addComponent<platform::BoxCollider2D>().setSize({0.2f, 4.4f});
    }
    for (int i = 0; i < kBodies; ++i) {
        auto& o = engine.createObject("Body");
        const platform::Vector2 p = slot(i);
        o.transform().setPosition({p.x, p.y, 0.0f});
        auto& body = o.addComponent<platform::Rigidbody2D>();
        o.addComponent<platform::CircleCollider2D>().setRadius(0.12f);
        body.setUseAutoMass(true);
    }
    engine.physics().world().SetAllowSleeping(false);
}

void FrameAgainstBareWorld(benchmark::State& state) {
    auto engine = bench_support::playScene(false, static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleFrames; ++i) engine->frame();
    addEngineBodies(*engine);
    bench_support::BareWorld bare(engine->physics());
    const auto times = bench_support::timeInBlocks(
        state, 60, [&] { engine->frame(); }, [&] { bare.frame(); });
    bench_support::reportRatio(state, "engine", times);
    state.counters["goal"] = kGoal;
    state.counters["bodies"] = engine->physics().world().GetBodyCount();
    state.counters["bare_bodies"] = bare.world().GetBodyCount();
    state.counters["joints"] = engine->physics().world().GetJointCount();
    state.counters["bare_joints"] = bare.world().GetJointCount();
    state.counters["contacts"] = engine->physics().world().GetContactCount();
    state.counters["bare_contacts"] = bare.world().GetContactCount();
}
BENCHMARK(FrameAgainstBareWorld)->Arg(1)->Arg(20)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
