// Shared by the render suites: an engine with an off-screen renderer and a main camera, and a console
// error-line recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "support/ErrorLines.h"

namespace render_test {

using testing_support::ErrorLines;

inline std::filesystem::path freshTempDir(const std::string& stem) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline constexpr platform::Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// 108 x 192 pixels showing 10 world units of height (19.2 pixels per unit), origin at the centre.
class RenderScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;

    RenderScene() : dataDir_(freshTempDir("inkfall-render")), engine(makeDef(dataDir_)) {
        platform::installStandardSubsystems(engine);
        engine.setSubsystem(
            std::make_unique<platform::Renderer>(engine, platform::RendererDef{nullptr, kWidth, kHeight}));
        platform::GameObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.addComponent<platform::Camera>();
        camera->setBackgroundColor(kBackground);
    }
    ~RenderScene() override {
        engine.shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    platform::Renderer& renderer() { return *engine.renderer(); }
    platform::Texture frame() {
        engine.frame();
        return renderer().capture();
    }
    // The captured pixel under a world point.
    static platform::Color at(const platform::Texture& shot, const platform::Camera& cam,
                              platform::Vector2 world) {
        const platform::Vector3 s = cam.worldToScreenPoint(platform::Vector3(world));
        return shot.getPixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
    }
    platform::Color at(const platform::Texture& shot, platform::Vector2 world) const {
        return at(shot, *camera, world);
    }

private:
    static platform::EngineDef makeDef(const std::filesystem::path& dir) {
        platform::EngineDef def;
        def.persistentDataPath = dir;
        def.screenWidth = kWidth;
        def.screenHeight = kHeight;
        return def;
    }

    std::filesystem::path dataDir_;

protected:
    platform::Engine engine;
    platform::Camera* camera = nullptr;
};

// Channels compared after 8-bit rounding, within `slack` steps.
inline ::testing::AssertionResult sameColor(platform::Color actual, platform::Color expected, int slack = 1) {
    auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    const float a[4] = {actual.r, actual.g, actual.b, actual.a};
    const float e[4] = {expected.r, expected.g, expected.b, expected.a};
    for (int i = 0; i < 4; ++i)
        if (std::abs(byte(a[i]) - byte(e[i])) > slack)
            return ::testing::AssertionFailure()
                   << "got (" << byte(a[0]) << "," << byte(a[1]) << "," << byte(a[2]) << "," << byte(a[3])
                   << ") expected (" << byte(e[0]) << "," << byte(e[1]) << "," << byte(e[2]) << ","
                   << byte(e[3]) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
