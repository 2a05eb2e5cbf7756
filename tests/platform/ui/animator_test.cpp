/*
 * Checks keyframe states played on UI objects, and the easing curves, by stepping a headless scene
 * at 1/60 s per frame. The fixture puts an animator on a dialog with a star child and records the
 * name and frame number of each state end. Tests play a state, step a counted number of frames and
 * read scale, alpha, position or active flags from the objects. The end listeners are also used to
 * switch states or destroy the animator while it is still notifying.
 */
#include "platform/ui/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScene.h"

namespace {

using platform::AnimatorDef;
using platform::AnimKey;
using platform::AnimProperty;
using platform::AnimState;
using platform::AnimTrack;
using platform::Ease;
using platform::RectTransform;
using ui_test::GameObject;
using ui_test::RectDef;
using ui_test::UIScene;
using ui_test::Vector2;
namespace ui = platform::ui;

constexpr float kFrame = 1.0f / 60.0f;

// A dialog that pops in (scale 0 -> 1 over 0.3 s with its star appearing at 0.2 s), fades out, or pulses.
AnimatorDef dialogStates() {
    // A track without a target drives the animator's own object; "Star" names its child. Active
    // keys carry their flag in the first component. The last key, here at 0.3 s, sets the length
    // of the state.
    AnimState show{
        .name = "Show",
        .tracks = {
            {.property = AnimProperty::Scale, .keys = {{0.0f, {0, 0}}, {0.3f, {1, 1}}}},
            {.target = "Star", .property = AnimProperty::Active, .keys = {{0.0f, {0, 0}}, {0.2f, {1, 0}}}}}};
    AnimState hide{.name = "Hide",
                   .tracks = {{.property = AnimProperty::Alpha, .keys = {{0.0f, {1, 0}}, {0.5f, {0, 0}}}},
                              {.property = AnimProperty::Active, .keys = {{0.0f, {1, 0}}, {0.5f, {0, 0}}}}}};
    AnimState pulse{.name = "Pulse",
                    .tracks = {{.target = "Star",
                                .property = AnimProperty::Position,
                                .keys = {{0.0f, {0, 0}}, {0.5f, {0, 20}}, {1.0f, {0, 0}}}}},
                    .loop = true};
    return {.states = {show, hide, pulse}};
}

class DialogAnimation : public testing::Test {
protected:
    DialogAnimation() {
        GameObject& root = scene.canvas();
        dialog = &ui::createRect(root, "Dialog", RectDef::anchored({0.5f, 0.5f}, {600, 400}));
        star = &ui::createRect(*dialog, "Star", RectDef::anchored({0.5f, 1.0f}, {100, 100}));
        animator = &dialog->addComponent<platform::Animator>(dialogStates());
        // Registered before any listener a test adds, so it records the end before those can
        // change or destroy the animator.
        animator->addEndListener([this](std::string_view s) {
            ends.emplace_back(s);
            endFrames.push_back(scene.engine().time().frameCount);
        });
        scene.step();
    }
    RectTransform& rect(GameObject& o) { return *o.getComponent<RectTransform>(); }

    UIScene scene;
    GameObject* dialog = nullptr;
    GameObject* star = nullptr;
    platform::Animator* animator = nullptr;
    std::vector<std::string> ends;
    std::vector<long> endFrames;
};

TEST_F(DialogAnimation, PlayAppliesTheFirstFrameAtOnce) {
    animator->play("Show");
    EXPECT_EQ(rect(*dialog).scale(), (Vector2{0, 0}));
    EXPECT_FALSE(star->activeSelf());
    EXPECT_EQ(animator->currentState(), "Show");
}

TEST_F(DialogAnimation, TracksFollowTheirKeysFrameByFrame) {
    animator->play("Show");
    scene.step(9);  // 0.15 s
    EXPECT_NEAR(rect(*dialog).scale().x, 0.5f, 1e-3f);
    EXPECT_FALSE(star->activeSelf());
    // Twelve frames land on the star's key time itself, so the switch has to happen at the key and
    // not a frame later.
    scene.step(3);  // 0.2 s
    EXPECT_TRUE(star->activeSelf()) << "an active key switches at its time";
    scene.step(20);
    EXPECT_EQ(rect(*dialog).scale(), (Vector2{1, 1}));
    EXPECT_FALSE(animator->playing());
}

TEST_F(DialogAnimation, AnEndEventComesOnceOnTheFrameTheStateEnds) {
    animator->play("Show");
    const long start = scene.engine().time().frameCount;
    scene.step(30);
    ASSERT_EQ(ends, (std::vector<std::string>{"Show"}));
    // The first frame after play still reports the count stored in start, so the eighteenth
    // reports start + 17.
    EXPECT_EQ(endFrames[0] - start, 17)
        << "0.3 s is 18 frames of 1/60 s; the first runs on the frame after play";
}

TEST_F(DialogAnimation, AStateThatSwitchesItsOwnObjectOffStillReportsItsEnd) {
    animator->play("Hide");
    scene.step(15);
    EXPECT_NEAR(rect(*dialog).alpha(), 0.5f, 0.02f);
    // Brings the total to 45 frames, past the 30 the state needs. Its last Active key switches off
    // the object that carries the animator, and the end must be reported all the same.
    scene.step(30);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(ends, (std::vector<std::string>{"Hide"}));
}

TEST_F(DialogAnimation, PlayingAgainRestartsAndLoopsNeverEnd) {
    animator->play("Show");
    scene.step(10);
    animator->play("Show");
    EXPECT_EQ(rect(*dialog).scale(), (Vector2{0, 0}));
    animator->play("Pulse");
    scene.step(15);  // 0.25 s
    // The star rises 20 units in 0.5 s, so 0.25 s gives 10. A frame moves it by about 0.67, so the
    // tolerance of 0.5 still notices a single frame of drift.
    EXPECT_NEAR(rect(*star).position().y, 10.0f, 0.5f);
    scene.step(60);  // 1.25 s: a quarter into the second round
    EXPECT_NEAR(rect(*star).position().y, 10.0f, 0.5f);
    EXPECT_TRUE(animator->playing());
    // Show was cut short twice, by itself and by Pulse, and a state that is replaced reports no
    // end.
    EXPECT_TRUE(ends.empty());
}

TEST_F(DialogAnimation, AnEndListenerMayPlayTheNextState) {
    animator->addEndListener([this](std::string_view s) {
        if (s == "Show") animator->play("Pulse");
    });
    animator->play("Show");
    scene.step(25);
    EXPECT_EQ(animator->currentState(), "Pulse");
}

TEST_F(DialogAnimation, AnEndListenerMayDestroyTheAnimator) {
    // Listeners run in the order they were added: the fixture's records the end, this one destroys
    // the animator, and the later one must then be skipped. Afterwards only locals and fixture
    // records may be read, not dialog, star or animator.
    animator->addEndListener([this](std::string_view) { scene.engine().destroyImmediate(*dialog); });
    int later = 0;
    animator->addEndListener([&](std::string_view) { ++later; });
    animator->play("Show");
    scene.step(25);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(later, 0);
}

TEST(Animator, TheInitialStatePlaysWhenItFirstRuns) {
    UIScene scene;
    GameObject& o = ui::createRect(scene.canvas(), "Toast", RectDef::anchored({0.5f, 0.5f}, {100, 100}));
    auto def = dialogStates();
    def.initial = "Show";
    auto& animator = o.addComponent<platform::Animator>(def);
    // The initial state needs this frame to start, so the current state is read only after it.
    scene.step();
    EXPECT_EQ(animator.currentState(), "Show");
}

struct EaseCase {
    const char* name;
    Ease curve;
    // Expected curve value at the midpoint, for example 0.5 * 0.5 = 0.25 for InQuad.
    float half;
};

class Easing : public testing::TestWithParam<EaseCase> {};

TEST_P(Easing, StartsAtZeroEndsAtOne) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(platform::ease(c.curve, 0.0f), 0.0f);
    EXPECT_NEAR(platform::ease(c.curve, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(platform::ease(c.curve, 0.5f), c.half, 1e-3f);
    // The clamp applies to the input time, not to the result: OutBack has to reach about 1.088 at
    // the midpoint and still return 1 for an input of 2.
    EXPECT_NEAR(platform::ease(c.curve, 2.0f), 1.0f, 1e-5f) << "clamped";
}

INSTANTIATE_TEST_SUITE_P(
    Animator, Easing,
    testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InQuad", Ease::InQuad, 0.25f},
                    EaseCase{"OutQuad", Ease::OutQuad, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                    EaseCase{"OutBackOvershoots", Ease::OutBack, 1.0877f}),
    [](const testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

}  // namespace
