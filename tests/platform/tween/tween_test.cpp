/*
 * Moves objects along paths on a bare engine and checks where they are and which messages arrive
 * after a known number of frames. The fixture makes one pen that is both the moved object and, by
 * default, the target of the completion message. A test starts a tween with options from the
 * fixture, runs frames to advance game time, then reads the position and the recorded messages.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "support/BareEngine.h"

using platform::TweenOptions;
using platform::Vector3;

namespace {

// Counts the messages its object receives, and can react to them.
class Receiver : public platform::Component {
public:
    std::vector<std::string> messages;
    std::function<void(std::string_view)> react;

protected:
    void onMessage(std::string_view name) override {
        // Recorded before reacting, so the list already holds this message if the reaction starts
        // another tween.
        messages.emplace_back(name);
        if (react) react(name);
    }
};

class TweenTest : public testing::Test {
protected:
    void SetUp() override {
        pen = &engine->createObject("Pen");
        receiver = &pen->addComponent<Receiver>();
    }

    // Three points, 4 units long: the corner is 3/4 of the way, reached at 0.9 s of a 1.2 s clip.
    TweenOptions clip(std::string name = "tutorialclip0") {
        // Filled by position, so the values must keep the field order of TweenOptions. At 4 units
        // in 1.2 s the pen covers one unit every 18 frames.
        return {std::move(name),
                {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}},
                1.2f,
                platform::Ease::Linear,
                "OnMoveToEnd",
                pen};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    Vector3 penAt() const { return pen->transform().position(); }

    testing_support::BareEngine engine;
    // Both pointers refer to objects held by the engine and dangle once the pen is destroyed.
    platform::GameObject* pen = nullptr;
    Receiver* receiver = nullptr;
};

void expectNear(Vector3 got, Vector3 want, const std::string& where) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << where;
    EXPECT_NEAR(got.y, want.y, 1e-4) << where;
    EXPECT_NEAR(got.z, want.z, 1e-4) << where;
}

TEST_F(TweenTest, MovesAtConstantSpeedAndArrivesOnTime) {
    // Away from the path, so the check before any frame has run proves that starting the tween
    // places the pen at once.
    pen->transform().setPosition({9, 9, 0});
    platform::moveAlongPath(*pen, clip());
    expectNear(penAt(), {0, 0, 0}, "starts on the first point");
    struct Sample {
        int frame;  // game time = frame / 60
        Vector3 at;
    };
    // Every frame adds 1/60 s of game time, the first one too: `frame` counts the frames run.
    const std::vector<Sample> samples = {{0, {0, 0, 0}},     {18, {1, 0, 0}},
                                         {36, {2, 0, 0}},    {54, {3, 0, 0}},
                                         {63, {3, 0.5f, 0}}, {71, {3, 71.0f / 72 * 4 - 3, 0}},
                                         {72, {3, 1, 0}}};
    int done = 0;
    for (const Sample& s : samples) {
        frames(s.frame - done);
        done = s.frame;
        expectNear(penAt(), s.at, "frame " + std::to_string(s.frame));
        EXPECT_EQ(receiver->messages.size(), s.frame < 72 ? 0u : 1u) << "frame " << s.frame;
    }
    // Long past the end, to show that the message is not sent twice.
    frames(100);
    EXPECT_EQ(receiver->messages, std::vector<std::string>({"OnMoveToEnd"}));
    expectNear(penAt(), {3, 1, 0}, "stays at the end");
}

TEST_F(TweenTest, StopByNameFreezesWithoutMessage) {
    platform::moveAlongPath(*pen, clip("tutorialclip3"));
    frames(18);                            // one unit along
    platform::stopTween("tutorialclip2");  // another name: no effect
    frames(18);
    expectNear(penAt(), {2, 0, 0}, "other names keep it running");
    platform::stopTween("tutorialclip3");
    frames(200);
    expectNear(penAt(), {2, 0, 0}, "stays where it stopped");
    EXPECT_TRUE(receiver->messages.empty());
}

TEST_F(TweenTest, SameNameReplacesTheRunningTween) {
    platform::GameObject& other = engine->createObject("Other");
    platform::moveAlongPath(*pen, clip("a"));
    frames(10);
    // The copy still names the pen as message target although another object moves, so the pen's
    // receiver hears the second tween end.
    TweenOptions second = clip("a");
    second.path = {{5, 5, 0}, {6, 5, 0}};
    second.time = 0.5f;
    platform::moveAlongPath(other, second);
    const Vector3 frozen = penAt();
    // Enough for either tween to finish: the first had 62 frames left and the second needs 30. A
    // single message therefore means the replaced one ended silently.
    frames(120);
    expectNear(penAt(), frozen, "the first tween was replaced");
    expectNear(other.transform().position(), {6, 5, 0}, "the second ran");
    EXPECT_EQ(receiver->messages.size(), 1u);
}

TEST_F(TweenTest, CompletionMayStartTheNextClip) {
    int started = 0;
    receiver->react = [&](std::string_view) {
        // The first two completions each start a clip, ending at y = 1 and then y = 2; the third
        // stops the chain.
        if (++started > 2) return;
        TweenOptions next = clip();
        next.path = {{0, 0, 0}, {0, static_cast<float>(started), 0}};
        next.time = 0.25f;
        platform::moveAlongPath(*pen, next);  // same name, from inside the completion
    };
    platform::moveAlongPath(*pen, clip());
    // 72 frames for the first clip, 15 for each 0.25 s clip, and 30 spare to catch an unwanted
    // fourth message.
    frames(72 + 15 + 15 + 30);
    EXPECT_EQ(receiver->messages.size(), 3u);
    expectNear(penAt(), {0, 2, 0}, "the last chained clip ended");
}

TEST_F(TweenTest, DestroyedObjectsDropTheirTweensSilently) {
    platform::GameObject& target = engine->createObject("Target");
    target.addComponent<Receiver>();
    TweenOptions toOther = clip("toOther");
    toOther.onCompleteTarget = &target;
    platform::moveAlongPath(*pen, toOther);
    frames(30);
    engine->destroy(target);
    frames(100);  // the pen arrives; its target is gone
    expectNear(penAt(), {3, 1, 0}, "the pen still arrives");
    EXPECT_TRUE(receiver->messages.empty());

    platform::moveAlongPath(*pen, clip("dies"));
    frames(10);
    // Here the moved object and the message target vanish together; the frames after it must run
    // without touching either.
    engine->destroy(*pen);
    frames(100);
    // Stopping a name whose tween is already gone must do no harm.
    platform::stopTween("dies");
}

TEST_F(TweenTest, EmptyPathIsLoggedAndIgnored) {
    std::vector<std::string> errors;
    const int id = platform::log::addListener(
        [&](const platform::log::Entry& entry) { errors.emplace_back(entry.line); });
    TweenOptions empty = clip("none");
    empty.path.clear();
    // Not the origin, so a pen wrongly reset to zero would be noticed.
    pen->transform().setPosition({1, 2, 0});
    platform::moveAlongPath(*pen, empty);
    frames(100);
    // Removed before the ASSERT, which may leave the test early: the listener refers to the local
    // `errors`.
    platform::log::removeListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TWEEN: none"), std::string::npos);
    expectNear(penAt(), {1, 2, 0}, "unmoved");
    EXPECT_TRUE(receiver->messages.empty());
}

}  // namespace
