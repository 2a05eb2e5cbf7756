// A played level's pointer input, recorded and replayed in fresh play scenes, ends in the same state
// every time: the same bodies at bit-identical poses, the same ink, the same strokes and the same press
// times, however long the frames take on the wall clock.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "gameplay/DrawnStroke.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using platform::Vector2;
using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// The recorded run and the replays all stop at this same frame count, since poses are comparable
// only after equally many steps.
constexpr int kFrames = 600;

struct EndState {
    std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t, std::uint32_t>> bodies;
    int usedInk = 0;
    int strokes = 0;
    bool released = false;
    // How long the last press each poller saw was held, in milliseconds of engine time.
    std::vector<std::int64_t> pressTimes;

    bool operator==(const EndState&) const = default;
};

EndState endState(platform::Engine& e) {
    EndState s;
    for (const auto& o : e.objects()) {
        if (o->destroyed()) continue;
        if (o->getComponent<DrawnStroke>()) ++s.strokes;
        if (!o->getComponent<platform::Rigidbody2D>()) continue;
        const platform::Vector3 p = o->transform().position();
        s.bodies.emplace_back(o->name(), std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                              std::bit_cast<std::uint32_t>(o->transform().rotation()));
    }
    s.usedInk = GameController::instance->inkController->usedInk;
    s.released = !GameController::instance->isFirstTouchUp;
    for (const InputHelper* helper :
         {&GameController::instance->inputHelper, &GameController::instance->inkController->inputHelper})
        s.pressTimes.push_back(helper->touchUpTime - helper->touchDownTime);
    return s;
}

class Replay : public testing::Test {
protected:
    Replay() {
        // The ball rolls down a drawn slope towards the target on the right.
        fixture.writeLevel(1, LevelFixture::level(-1.5f, 2.0f, 1.5f, -2.0f));
    }

    std::unique_ptr<Harness> freshScene() {
        auto h = std::make_unique<Harness>(HarnessDef{.assets = fixture.assets()});
        h->playLevel(1);
        return h;
    }

    // Plays two strokes and a tap into `file`; the session's end state.
    EndState recordSession(const std::filesystem::path& file) {
        auto h = freshScene();
        h->engine().input().startRecording();
        h->step(130);
        std::vector<Vector2> slope;
        for (int i = 0; i <= 30; ++i)
            slope.push_back({-2.0f + 0.12f * static_cast<float>(i), 1.0f - 0.07f * static_cast<float>(i)});
        h->drawStroke(slope);
        h->tap({1.5f, 2.5f});
        std::vector<Vector2> hook;
        for (int i = 0; i <= 20; ++i)
            hook.push_back({1.9f - 0.1f * static_cast<float>(i), -1.0f - 0.04f * static_cast<float>(i % 7)});
        h->drawStroke(hook, 2);
        h->step(kFrames - static_cast<int>(h->engine().time().frameCount));
        EXPECT_TRUE(h->engine().input().recording()->save(file));
        return endState(h->engine());
    }

    LevelFixture fixture;
    // In the fixture's own folder: tests of this suite run side by side.
    const std::filesystem::path file = fixture.assets() / "session.jsonl";
};

TEST_F(Replay, ARecordedSessionEndsTheSameWayEveryTime) {
    const EndState played = recordSession(file);
    ASSERT_GE(played.strokes, 2);
    ASSERT_TRUE(played.released);

    const auto recording = platform::InputRecording::load(file);
    ASSERT_TRUE(recording.has_value());
    for (int run = 0; run < 2; ++run) {
        auto h = freshScene();
        h->engine().input().replay(*recording);
        h->step(kFrames - static_cast<int>(h->engine().time().frameCount));
        EXPECT_EQ(endState(h->engine()), played) << "replay " << run;
    }
}

// Game time advances by frames, never by the wall clock: frames that come at random moments (real sleeps,
// seeded) replay the session to exactly where it ended.
TEST_F(Replay, RandomDelaysBetweenFramesChangeNothing) {
    const EndState played = recordSession(file);
    ASSERT_TRUE(played.released);
    const auto recording = platform::InputRecording::load(file);
    ASSERT_TRUE(recording.has_value());
    auto h = freshScene();
    h->engine().input().replay(*recording);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 2000);
    while (h->engine().time().frameCount < kFrames) {
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        h->step();
    }
    EXPECT_EQ(endState(h->engine()), played);
}

}  // namespace
