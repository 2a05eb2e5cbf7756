// A bare engine (tests/support), plus helpers that build physics objects in a few lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/BareEngine.h"

namespace physics_test {

using namespace platform;

class PhysicsScene : public testing::Test {
protected:
    // Position and layer are set before the caller adds components, so colliders and bodies are
    // attached to an object already in place.
    GameObject& object(const std::string& name, Vector2 position, int layer = 0) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(Vector3(position));
        o.setLayer(layer);
        return o;
    }
    // size is the full extent: a {4, 0.5f} box at y = 0 has its top at 0.25.
    BoxCollider2D& box(const std::string& name, Vector2 position, Vector2 size, int layer = 0) {
        auto& c = object(name, position, layer).addComponent<BoxCollider2D>();
        c.setSize(size);
        return c;
    }
    Rigidbody2D& ball(const std::string& name, Vector2 position, float radius = 0.25f, int layer = 0) {
        GameObject& o = object(name, position, layer);
        // The body is added before the circle, so the collider joins an object that already has
        // one.
        auto& rb = o.addComponent<Rigidbody2D>();
        o.addComponent<CircleCollider2D>().setRadius(radius);
        return rb;
    }
    PolygonCollider2D& polygon(const std::string& name, Vector2 position,
                               const std::vector<Vector2>& outline) {
        auto& c = object(name, position).addComponent<PolygonCollider2D>();
        // The outline goes in as path 0, the only one set here.
        c.setPath(0, outline);
        return c;
    }
    // Physics advances with the engine's frames; 30 of them make about half a second of fall.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    PhysicsWorld& physics() { return engine.physics(); }

    // Must stay declared before engine, which is a reference obtained from it.
    testing_support::BareEngine bare;
    Engine& engine = bare.engine();
};

}  // namespace physics_test
