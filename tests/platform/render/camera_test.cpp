/*
 * Converts screen points to world points and back through the fixture's camera, then checks which
 * camera counts as the main one. The placement and main camera tests work step by step: they
 * change the camera, the screen or a tag and ask again, so later checks build on earlier changes.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

using platform::Camera;
using platform::Vector3;

namespace {

using CameraTest = render_test::RenderScene;

struct ScreenCase {
    Vector3 screen;
    Vector3 world;
};

// 108 x 192 screen, orthographic size 5: 19.2 pixels per unit, 2.8125 units from the centre to each side.
TEST_F(CameraTest, ScreenToWorldAtCentreAndCorners) {
    // Screen z is the distance in front of the camera: 10 lands on world z 0, while 0 lands on
    // -10, where the camera itself stands.
    const ScreenCase cases[] = {
        {{54.0f, 96.0f, 10.0f}, {0.0f, 0.0f, 0.0f}},       {{0.0f, 0.0f, 10.0f}, {-2.8125f, -5.0f, 0.0f}},
        {{108.0f, 0.0f, 10.0f}, {2.8125f, -5.0f, 0.0f}},   {{0.0f, 192.0f, 10.0f}, {-2.8125f, 5.0f, 0.0f}},
        {{108.0f, 192.0f, 0.0f}, {2.8125f, 5.0f, -10.0f}},
    };
    for (const ScreenCase& c : cases) {
        const Vector3 w = camera->screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.z, c.world.z, 1e-4f) << c.screen.x << "," << c.screen.y;
        const Vector3 back = camera->worldToScreenPoint(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, FollowsCameraPlacementSizeAndScreen) {
    camera->transform().setPosition({3.0f, -1.0f, -10.0f});
    camera->setOrthographicSize(2.0f);
    Vector3 w = camera->screenToWorldPoint({108.0f, 192.0f, 10.0f});
    // Half the height is 2 units, so half the width is 2 * 108 / 192 = 1.125 and the right edge
    // lies at 4.125.
    EXPECT_NEAR(w.x, 3.0f + 2.0f * 108.0f / 192.0f, 1e-4f);
    EXPECT_NEAR(w.y, 1.0f, 1e-4f);

    // A quarter turn: the screen's right edge looks along world +y.
    camera->transform().setRotation(platform::kPi / 2.0f);
    w = camera->screenToWorldPoint({108.0f, 96.0f, 10.0f});
    EXPECT_NEAR(w.x, 3.0f, 1e-4f);
    // The 1.125 units to the right edge now count along y, giving -1 + 1.125 = 0.125, while x
    // stays at 3.
    EXPECT_NEAR(w.y, -1.0f + 2.0f * 108.0f / 192.0f, 1e-4f);

    engine.setScreenSize(200, 100);
    camera->transform().setRotation(0.0f);
    EXPECT_NEAR(camera->aspect(), 2.0f, 1e-6f);
    w = camera->screenToWorldPoint({200.0f, 100.0f, 10.0f});
    EXPECT_NEAR(w.x, 3.0f + 4.0f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheActiveTaggedCamera) {
    platform::GameObject& other = engine.createObject("Side Camera");
    auto& side = other.addComponent<Camera>();
    // The tagged camera was created first, but the tag decides even when it comes later.
    camera->gameObject().setTag("Untagged");
    other.setTag("MainCamera");
    EXPECT_EQ(Camera::main(engine), &side);
    // No active camera carries the tag now, so the untagged one is the fallback.
    other.setActive(false);
    EXPECT_EQ(Camera::main(engine), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

}  // namespace
