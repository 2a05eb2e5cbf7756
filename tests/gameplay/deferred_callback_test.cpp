// Delayed callbacks: once, at the first frame at or after the delay; dropped with their host.
#include <gtest/gtest.h>

#include "gameplay/RoutineHelper.h"
#include "platform/core/Engine.h"
#include "support/Harness.h"

namespace {

// Checks the routines made by RoutineHelper::StartRoutineDelay in two ways: started on a component
// and advanced frame by frame, or resumed by hand through moveNext. The fixture's scene holds one
// object whose empty component is the host on which routines start, so destroying that object must
// end them. A last test covers the order in which a combined callback calls its targets.
class Host : public platform::Component {};

class DeferredCallback : public testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("s", [](platform::Engine& e) { e.createObject("host").addComponent<Host>(); });
        engine.startWith("s");
        host = engine.find("host")->getComponent<Host>();
    }
    testing_support::Harness harness;
    // Bound to the harness's engine, so harness must be declared before it.
    platform::Engine& engine = harness.engine();
    Host* host = nullptr;
};

TEST_F(DeferredCallback, RunsOnceOnTheFirstFrameAtOrAfterTheDelay) {
    int calls = 0;
    double at = -1.0;
    host->startRoutine(RoutineHelper::StartRoutineDelay(1.1f, [&] {
        ++calls;
        at = engine.time().time;
    }));
    const double start = engine.time().time;
    // At 60 frames a second 1.1 s is 66 frames: 65 steps reach about 1.083 s, and the next one
    // reaches the delay.
    harness.step(65);
    EXPECT_EQ(calls, 0);
    harness.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(at - start, 1.1 - 1e-6);
    EXPECT_LT(at - start, 1.1 + 1.0 / 60.0);
    harness.step(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(DeferredCallback, DestroyingTheHostDropsIt) {
    bool called = false;
    host->startRoutine(RoutineHelper::StartRoutineDelay(0.5f, [&] { called = true; }));
    // Ten frames are about 0.17 s, so the host goes while the 0.5 s wait is still running; the 60
    // frames after it pass the delay.
    harness.step(10);
    engine.destroy(host->gameObject());
    harness.step(60);
    EXPECT_FALSE(called);
}

TEST_F(DeferredCallback, OneArgumentFormPassesTheValueCapturedAtCreation) {
    int value = 7;
    int received = 0;
    Delegates::CallBackWith1Params<int> method = [&](int v) { received = v; };
    host->startRoutine(RoutineHelper::StartRoutineDelay(0.2f, method, value));
    value = 99;
    // Twenty frames are about 0.33 s, enough for the 0.2 s delay.
    harness.step(20);
    EXPECT_EQ(received, 7);
}

TEST(DelayRoutine, StepsDisposeAndRefusedReset) {
    int calls = 0;
    auto routine = RoutineHelper::StartRoutineDelay(2.0f, [&] { ++calls; });
    // The first resume only hands out the wait; the second runs the callback and ends the routine.
    // Resumed by hand, it does not check that the time has passed.
    ASSERT_TRUE(routine->moveNext());
    ASSERT_NE(routine->current(), nullptr);
    EXPECT_EQ(routine->current()->kind, platform::WaitInstruction::Kind::Seconds);
    EXPECT_DOUBLE_EQ(routine->current()->seconds, 2.0);
    EXPECT_FALSE(routine->moveNext());
    EXPECT_FALSE(routine->moveNext()) << "further resumes do nothing";
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(routine->reset(), platform::NotSupportedError);

    auto disposed = RoutineHelper::StartRoutineDelay(1.0f, [&] { ++calls; });
    ASSERT_TRUE(disposed->moveNext());
    disposed->dispose();
    EXPECT_FALSE(disposed->moveNext()) << "a disposed routine is finished";
    EXPECT_EQ(calls, 1);
}

TEST(Delegates, MulticastInvokesTargetsInOrder) {
    std::string order;
    Delegates::CommonCallBack callback = [&] { order += "a"; };
    callback += [&] { order += "b"; };
    callback();
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(Delegates::CommonCallBack{});
}

}  // namespace
