// Shared by the UI suites: a bare headless engine of a chosen screen size, optionally with the off-screen
// renderer, scripted mouse and finger input in screen pixels, and frame captures.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "support/BareEngine.h"

namespace ui_test {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::RectDef;
using platform::Vector2;

class UIScene {
public:
    explicit UIScene(int width = 1080, int height = 1920, bool render = false)
        : bare_(def(width, height, render)) {}

    platform::Engine& engine() { return bare_.engine(); }
    platform::UISystem& ui() {
        platform::UISystem* system = platform::UISystem::of(engine());
        EXPECT_NE(system, nullptr);
        return *system;
    }
    GameObject& canvas(int sortOrder = 0, std::string name = "Canvas") {
        return platform::ui::createCanvas(engine(), std::move(name), {sortOrder});
    }

    void step(int frames = 1) { bare_.step(frames); }
    // A press and a release, one frame each.
    void click(Vector2 at) {
        // Takes two frames in total, so the press is processed on its own before the release
        // arrives.
        press(at);
        release(at);
    }
    // Moves the mouse before the button goes down, with both scripted ahead of the same frame, so
    // the press is not seen at the old position. Input has been processed by the time this
    // returns.
    void press(Vector2 at) {
        engine().input().scriptMouseMove(at);
        engine().input().scriptMouseDown(0, at);
        step();
    }
    // Leaves the buttons alone, so calls between press and release act as a drag.
    void moveTo(Vector2 at) {
        engine().input().scriptMouseMove(at);
        step();
    }
    void release(Vector2 at) {
        engine().input().scriptMouseUp(0, at);
        step();
    }
    // Runs a frame per call. To change two fingers in the same frame, script them on the input
    // directly and step once.
    void finger(int id, platform::TouchPhase phase, Vector2 at) {
        engine().input().scriptTouch(id, phase, at);
        step();
    }
    platform::Texture frame() {
        // Steps first so that changes made since the last frame are drawn before the capture. The
        // scene has to be built with render set to true.
        step();
        return engine().renderer()->capture();
    }

private:
    // Static because it runs in the constructor's initializer list, before bare_ exists.
    static testing_support::BareEngineDef def(int width, int height, bool render) {
        testing_support::BareEngineDef d;
        d.width = width;
        d.height = height;
        d.render = render;
        return d;
    }

    testing_support::BareEngine bare_;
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
