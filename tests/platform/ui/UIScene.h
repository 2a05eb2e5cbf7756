// Shared by the UI suites: a headless engine of a chosen screen size, optionally with the off-screen
// renderer, scripted mouse and finger input in screen pixels, and frame captures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace ui_test {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::RectDef;
using platform::Vector2;

class UIScene {
public:
    explicit UIScene(int width = 1080, int height = 1920, bool render = false) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("inkfall-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        platform::EngineDef def;
        def.persistentDataPath = dir_;
        def.screenWidth = width;
        def.screenHeight = height;
        engine_ = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine_);
        if (render)
            engine_->setSubsystem(std::make_unique<platform::Renderer>(
                *engine_, platform::RendererDef{nullptr, width, height}));
    }
    ~UIScene() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    platform::Engine& engine() { return *engine_; }
    platform::UISystem& ui() {
        platform::UISystem* system = platform::UISystem::of(*engine_);
        EXPECT_NE(system, nullptr);
        return *system;
    }
    GameObject& canvas(int sortOrder = 0, std::string name = "Canvas") {
        return platform::ui::createCanvas(*engine_, std::move(name), {sortOrder});
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->frame();
    }
    // A press and a release, one frame each.
    void click(Vector2 at) {
        press(at);
        release(at);
    }
    void press(Vector2 at) {
        engine_->input().scriptMouseMove(at);
        engine_->input().scriptMouseDown(0, at);
        step();
    }
    void moveTo(Vector2 at) {
        engine_->input().scriptMouseMove(at);
        step();
    }
    void release(Vector2 at) {
        engine_->input().scriptMouseUp(0, at);
        step();
    }
    void finger(int id, platform::TouchPhase phase, Vector2 at) {
        engine_->input().scriptTouch(id, phase, at);
        step();
    }
    platform::Texture frame() {
        step();
        return engine_->renderer()->capture();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
};

inline ::testing::AssertionResult sameRect(const Rect& actual, const Rect& expected, float slack = 0.01f) {
    if (std::abs(actual.x - expected.x) <= slack && std::abs(actual.y - expected.y) <= slack &&
        std::abs(actual.width - expected.width) <= slack &&
        std::abs(actual.height - expected.height) <= slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got [" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
           << "] expected [" << expected.x << ", " << expected.y << ", " << expected.width << ", "
           << expected.height << "]";
}

}  // namespace ui_test
