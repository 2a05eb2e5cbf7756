// What the engine costs over Box2D: one headless frame of the play scene with 50 dynamic bodies,
// against a bare Box2D step of the same bodies in the same run; plus loading the play scene with
// a level. The ratio is printed as the counter "engine/bare".
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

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

platform::Vector2 slot(int i) {
    return {-1.5f + 0.3f * static_cast<float>(i % 10), 0.5f + 0.3f * static_cast<float>(i / 10)};
}

void addEngineBodies(platform::Engine& engine) {
    auto& floor = engine.createObject("Floor");
    floor.transform().setPosition({0.0f, -2.0f, 0.0f});
    floor.addComponent<platform::BoxCollider2D>().setSize({4.0f, 0.4f});
    for (int i = 0; i < kBodies; ++i) {
        auto& o = engine.createObject("Body");
        const platform::Vector2 p = slot(i);
        o.transform().setPosition({p.x, p.y, 0.0f});
        auto& body = o.addComponent<platform::Rigidbody2D>();
        o.addComponent<platform::CircleCollider2D>().setRadius(0.12f);
        body.setUseAutoMass(true);  // density 1, as the bare bodies
    }
    engine.physics().world().SetAllowSleeping(false);
}

std::unique_ptr<b2World> bareWorld() {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world->SetAllowSleeping(false);
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -2.0f);
    b2PolygonShape ground;
    ground.SetAsBox(2.0f, 0.2f);
    world->CreateBody(&groundDef)->CreateFixture(&ground, 0.0f);
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const platform::Vector2 p = slot(i);
        def.position.Set(p.x, p.y);
        b2CircleShape circle;
        circle.m_radius = 0.12f;
        world->CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    return world;
}

void FrameAgainstBareStep(benchmark::State& state) {
    auto engine = bench_support::playScene(false);
    addEngineBodies(*engine);
    engine->frame();  // the level's one-off preparation runs before the first frame
    auto world = bareWorld();
    world->Step(1.0f / 60.0f, 8, 3);
    const auto times = bench_support::timeInBlocks(
        state, 60, [&] { engine->frame(); }, [&] { world->Step(1.0f / 60.0f, 8, 3); });
    bench_support::reportRatio(state, "engine", times);
}
BENCHMARK(FrameAgainstBareStep)->Iterations(20)->Unit(benchmark::kMicrosecond);

// A retry as the player sees it: the frame that tears the scene down and builds it again with its level.
void LoadPlaySceneWithLevel(benchmark::State& state) {
    auto engine = bench_support::playScene(false);
    engine->frame();
    for (auto _ : state) {
        engine->loadScene(Scenes::kGame);
        engine->frame();
    }
}
BENCHMARK(LoadPlaySceneWithLevel)->Unit(benchmark::kMillisecond);

}  // namespace
