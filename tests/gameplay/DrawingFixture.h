// The real play scene on a quiet level for drawing tests: the ball parked on a shelf in the top-left
// corner, the target in the top-right, the middle of the screen free to draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/DrawingManager.h"
#include "gameplay/DrawnStroke.h"
#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace drawing_test {

using platform::GameObject;
using platform::Vector2;

inline constexpr Vector2 kBallStart{-1.9f, 4.4f};
inline constexpr Vector2 kTargetAt{1.9f, 4.4f};

class DrawingScene : public testing::Test {
protected:
    DrawingScene() {
        fixture.writeLevel(
            1, testing_support::LevelFixture::level(kBallStart.x, kBallStart.y, kTargetAt.x, kTargetAt.y));
        harness->playLevel(1);
        wall({kBallStart.x, kBallStart.y - 0.7f}, {1.0f, 0.2f}, "Shelf");
        harness->step(3);
    }

    platform::Engine& engine() { return harness->engine(); }
    DrawingManager& manager() { return *GameController::instance->drawingManager; }
    InkController& ink() { return *GameController::instance->inkController; }
    GameObject& pointer() { return *engine().find("MousePointer"); }
    platform::Rigidbody2D& pointerBody() { return *pointer().getComponent<platform::Rigidbody2D>(); }

    // Live objects whose name starts with `prefix` ("Dot").
    std::vector<GameObject*> named(std::string_view prefix) {
        std::vector<GameObject*> found;
        for (const auto& o : engine().objects())
            if (!o->destroyed() && o->name().starts_with(prefix)) found.push_back(o.get());
        return found;
    }
    // Live stroke objects.
    std::vector<GameObject*> strokes() {
        std::vector<GameObject*> found;
        for (const auto& o : engine().objects())
            if (!o->destroyed() && o->getComponent<DrawnStroke>()) found.push_back(o.get());
        return found;
    }
    std::vector<GameObject*> dots() { return named("Dot"); }

    // A static box, as an obstacle is.
    GameObject& wall(Vector2 centre, Vector2 size, std::string name = "Wall") {
        GameObject& o = engine().createObject(std::move(name));
        o.transform().setPosition({centre.x, centre.y, 0.0f});
        o.addComponent<platform::BoxCollider2D>().setSize(size);
        return o;
    }

    GameObject& ball(Vector2 at, float radius) {
        GameObject& o = engine().createObject("Ball");
        o.transform().setPosition({at.x, at.y, 0.0f});
        auto& body = o.addComponent<platform::Rigidbody2D>();
        body.setDrag(0.5f);
        body.setAngularDrag(2.0f);
        o.addComponent<platform::CircleCollider2D>().setRadius(radius);
        return o;
    }

    // Press, then for each later point move there and hold `settle` frames so the trailing pointer
    // arrives; release at the last point.
    void drawSettled(const std::vector<Vector2>& points, int settle = 20) {
        harness->pressAt(points.front());
        harness->step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            harness->moveTo(points[i]);
            harness->step(settle);
        }
        harness->releaseAt(points.back());
        harness->step();
    }

    // Takes the pointer off its spring and puts it exactly at `at`, where it stays.
    void pinPointer(Vector2 at) {
        if (auto* joint = pointer().getComponent<platform::TargetJoint2D>()) joint->setEnabled(false);
        pointerBody().setVelocity({0.0f, 0.0f});
        const float z = pointer().transform().position().z;
        pointer().transform().setPosition({at.x, at.y, z});
    }

    testing_support::LevelFixture fixture;
    std::unique_ptr<testing_support::Harness> harness =
        std::make_unique<testing_support::Harness>(testing_support::HarnessDef{.assets = fixture.assets()});
};

}  // namespace drawing_test
