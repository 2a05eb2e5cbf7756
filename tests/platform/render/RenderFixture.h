// Shared by the render suites: an engine with an off-screen renderer and a main camera, and a log
// error-line recorder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/BareEngine.h"
#include "support/ErrorLines.h"

namespace render_test {

using testing_support::ErrorLines;

inline constexpr platform::Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// 108 x 192 pixels showing 10 world units of height (19.2 pixels per unit), origin at the centre.
class RenderScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;

    // Runs after the member initialisers, so the engine reference is already bound and the null
    // camera pointer gets its real value here.
    RenderScene() {
        platform::GameObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.addComponent<platform::Camera>();
        camera->setBackgroundColor(kBackground);
    }

    // Dereferences without a check, so it needs an engine that has a renderer; offScreen() asks
    // for one.
    platform::Renderer& renderer() { return *engine.renderer(); }
    // Every call advances the engine by a whole frame, so two shots in a row show two different
    // moments.
    platform::Texture frame() {
        engine.frame();
        return renderer().capture();
    }
    // The captured pixel under a world point.
    static platform::Color at(const platform::Texture& shot, const platform::Camera& cam,
                              platform::Vector2 world) {
        // The origin falls on (54, 96), and world (1, 0) on x = 54 + 19.2 = 73.2, so pixel 73.
        // Rounding down rather than towards zero keeps a point just off the left edge at -1
        // instead of folding it into column 0.
        const platform::Vector3 s = cam.worldToScreenPoint(platform::Vector3(world));
        return shot.getPixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    }
    platform::Color at(const platform::Texture& shot, platform::Vector2 world) const {
        return at(shot, *camera, world);
    }

private:
    static testing_support::BareEngineDef offScreen() {
        testing_support::BareEngineDef def;
        def.width = kWidth;
        def.height = kHeight;
        def.render = true;
        return def;
    }
    // Must stay declared before the engine reference: members are initialised in declaration
    // order, and that reference is taken from this object. offScreen() is static because it runs
    // before the fixture is complete.
    testing_support::BareEngine bare_{offScreen()};

protected:
    platform::Engine& engine = bare_.engine();
    platform::Camera* camera = nullptr;
};

// Channels compared after 8-bit rounding, within `slack` steps.
inline ::testing::AssertionResult sameColor(platform::Color actual, platform::Color expected, int slack = 1) {
    // Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
    auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    const float a[4] = {actual.r, actual.g, actual.b, actual.a};
    const float e[4] = {expected.r, expected.g, expected.b, expected.a};
    // A difference of exactly slack still passes; the first channel beyond it ends the check, with
    // all four channels of both colours in the message.
    for (int i = 0; i < 4; ++i)
        if (std::abs(byte(a[i]) - byte(e[i])) > slack)
            return ::testing::AssertionFailure()
                   << "got (" << byte(a[0]) << "," << byte(a[1]) << "," << byte(a[2]) << "," << byte(a[3])
                   << ") expected (" << byte(e[0]) << "," << byte(e[1]) << "," << byte(e[2]) << ","
                   << byte(e[3]) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
