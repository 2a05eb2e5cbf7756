// Obstacles through the real play scene: what a level file gives each shape, type colours, static at
// the start and yellow ones woken at the release, area-derived mass, shape switching, custom pictures
// and pins.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/Adjustment.h"
#include "gameplay/GameController.h"
#include "level/ColliderToMesh.h"
#include "level/GreenObstacle.h"
#include "level/Level.h"
#include "level/ObstacleFixedPoint.h"
#include "level/ObstacleManager.h"
#include "level/YellowObstacle.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/Art.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using platform::GameObject;
using platform::Rigidbody2D;
using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Character and target far from the obstacles; a tap in the top-left corner, below the play screen's top
// bar, releases the character.
std::string levelWith(const std::string& obstacles, const std::string& pins = "[]") {
    // Both arguments are complete JSON arrays, pasted in unchanged.
    return R"({"schemaVersion": 1, "character": [-1.8, 2.5], "target": [1.8, 3.5], "obstacles": )" +
           obstacles + R"(, "pins": )" + pins + "}";
}

// A 40 x 20 pixel opaque block inside a 64 x 64 transparent picture: 0.4 x 0.2 units at 100 per unit.
void writeRock(const LevelFixture& fixture) {
    platform::Texture texture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Columns 12 to 51 and rows 22 to 41 are opaque, 40 by 20 pixels with a clear margin
            // on every side, so the outline has to follow the alpha and not the picture's edge.
            const bool opaque = x >= 12 && x < 52 && y >= 22 && y < 42;
            texture.setPixel(x, y, {1.0f, 1.0f, 1.0f, opaque ? 1.0f : 0.0f});
        }
    std::filesystem::create_directories(fixture.assets() / "Obstacles");
    // An ASSERT here ends only this helper; the calling test goes on and fails later at the
    // missing picture.
    ASSERT_TRUE(texture.savePng(fixture.assets() / "Obstacles" / "rock.png"));
}

class Obstacles : public testing::Test {
protected:
    // Loads the level but does not step it; tests that depend on work done per frame step the
    // harness themselves.
    void play(const std::string& obstacles, const std::string& pins = "[]") {
        fixture.writeLevel(1, levelWith(obstacles, pins));
        harness.playLevel(1);
    }
    GameObject& child(const std::string& name) {
        GameObject& root = GameController::instance->currentLevel->gameObject();
        // Looks through the direct children of the level root only.
        for (GameObject* c : root.children())
            if (c->name() == name) return *c;
        // Records the failure and then returns the root, since a reference has to refer to
        // something; the checks that follow run against the wrong object.
        ADD_FAILURE() << "no " << name;
        return root;
    }
    // The index is the obstacle's place in the level file's list, counted from 0.
    GameObject& obstacle(int index) { return child("Obstacle" + std::to_string(index)); }
    GameObject& pin(int index) { return child("Pin" + std::to_string(index)); }
    void release() { harness.tap({-1.8f, 3.1f}); }

    // Declared before the harness, whose initialiser takes the asset folder from it.
    LevelFixture fixture;
    Harness harness{HarnessDef{.assets = fixture.assets()}};
};

TEST_F(Obstacles, LevelFileShapesGetTheirRendererColliderAndMaterial) {
    writeRock(fixture);
    play(R"([{"type": "green", "shape": "square", "position": [0, 0], "size": [1.5, 0.5]},
             {"type": "yellow", "shape": "circle", "position": [1, 1], "radius": 0.3},
             {"type": "green", "shape": "polygon", "position": [-1, 0], "points": [[0, 0], [1, 0], [1, 1], [0, 1]]},
             {"type": "yellow", "shape": "custom", "position": [0, -1], "picture": "Obstacles/rock"}])");
    harness.step();
    const Adjustment& tuning = *Adjustment::instance;

    GameObject& square = obstacle(0);
    EXPECT_EQ(square.getComponent<platform::SpriteRenderer>()->sprite(), Art::box());
    ASSERT_NE(square.getComponent<platform::BoxCollider2D>(), nullptr);
    // The area is in world units: 1.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(square.getComponent<platform::BoxCollider2D>()->area(), 1.5f * 0.5f);
    EXPECT_EQ(square.getComponent<platform::BoxCollider2D>()->sharedMaterial(),
              tuning.greenObstaclePhysicsMaterial2D);
    EXPECT_EQ(square.getComponent<Rigidbody2D>(), nullptr) << "an unpinned green obstacle needs no body";

    GameObject& circle = obstacle(1);
    EXPECT_EQ(circle.getComponent<platform::SpriteRenderer>()->sprite(), Art::disc());
    ASSERT_NE(circle.getComponent<platform::CircleCollider2D>(), nullptr);
    // Pi * 0.3 * 0.3 is about 0.283; the tolerance leaves room for an approximated circle.
    EXPECT_NEAR(circle.getComponent<platform::CircleCollider2D>()->area(), 3.14159f * 0.09f, 0.01f);
    EXPECT_EQ(circle.getComponent<platform::CircleCollider2D>()->sharedMaterial(),
              tuning.yellowObstaclePhysicsMaterial2D);
    ASSERT_NE(circle.getComponent<Rigidbody2D>(), nullptr);
    // Yellow obstacles carry a body from the start, but a static one, so that nothing moves them
    // before the release.
    EXPECT_EQ(circle.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Static);

    GameObject& polygon = obstacle(2);
    ASSERT_NE(polygon.getComponent<ColliderToMesh>(), nullptr);
    EXPECT_EQ(polygon.getComponent<platform::PolygonCollider2D>()->points().size(), 4u);
    ASSERT_NE(polygon.getComponent<platform::MeshFilter>()->mesh(), nullptr);
    // Four corners are cut into two triangles of three indices each.
    EXPECT_EQ(polygon.getComponent<platform::MeshFilter>()->mesh()->triangles().size(), 6u);
    EXPECT_NE(polygon.getComponent<platform::MeshRenderer>()->material(), nullptr);

    GameObject& rock = obstacle(3);
    ASSERT_NE(rock.getComponent<platform::SpriteRenderer>()->sprite(), nullptr);
    const auto* outline = rock.getComponent<platform::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->pathCount(), 1) << "one island of opaque pixels";
    // About 0.08, the opaque block alone; the whole 64 x 64 picture would give about 0.41.
    EXPECT_NEAR(outline->area(), 0.4f * 0.2f, 0.01f);
    EXPECT_EQ(outline->sharedMaterial(), tuning.yellowObstaclePhysicsMaterial2D);
}

TEST_F(Obstacles, GreenKeepsItsOwnColourAndYellowFollowsItsTypeColour) {
    play(R"([{"type": "green", "shape": "square", "position": [0, 0]},
             {"type": "green", "shape": "polygon", "position": [-1, 0], "points": [[0, 0], [1, 0], [0, 1]]},
             {"type": "yellow", "shape": "square", "position": [1, 0]}])");
    harness.step();
    const platform::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const platform::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    // Both green obstacles get red as their type colour and the yellow one gets blue, so a green
    // one that followed its type colour would show up as red.
    for (int i = 0; i < 3; ++i) obstacle(i).getComponent<Obstacle>()->obstacleTypeColor = i < 2 ? red : blue;
    harness.step();

    const platform::Color green = obstacle(0).getComponent<platform::SpriteRenderer>()->color();
    EXPECT_FLOAT_EQ(green.r, 0.043137256f);
    EXPECT_FLOAT_EQ(green.g, 0.6f);
    EXPECT_FLOAT_EQ(green.b, 0.78039217f);
    EXPECT_FLOAT_EQ(green.a, 1.0f);
    const auto* fill = obstacle(1).getComponent<ColliderToMesh>();
    EXPECT_EQ(fill->color, green);
    // The polygon has no sprite to tint: its colour sits in the mesh vertices, so the fill must
    // have redrawn with the obstacle's colour.
    for (const platform::Color& c : obstacle(1).getComponent<platform::MeshFilter>()->mesh()->colors())
        EXPECT_EQ(c, green);
    EXPECT_EQ(obstacle(2).getComponent<platform::SpriteRenderer>()->color(), blue)
        << "yellow recolours to its type colour";
}

TEST_F(Obstacles, YellowStaysPutUntilTheReleaseThenFalls) {
    play(R"([{"type": "yellow", "shape": "square", "position": [0, 1], "size": [1, 0.4]}])");
    GameObject& block = obstacle(0);
    const float startY = block.transform().position().y;
    // A dynamic box dropped onto it before the release does not push it.
    GameObject& weight = harness.engine().createObject("Weight");
    // The weight starts clear of the block: its lower edge is at 0.8 - 0.15 = 0.65 above the
    // block's centre, and the block's top is at 0.2.
    weight.transform().setPosition({0.0f, startY + 0.8f, 0.0f});
    weight.addComponent<Rigidbody2D>().setMass(5.0f);
    weight.addComponent<platform::BoxCollider2D>().setSize({0.3f, 0.3f});
    harness.stepSeconds(1.5);
    // Resting on the block, the weight's centre is 0.2 + 0.15 = 0.35 above startY, so a value
    // under 0.5 means it has come down. Without this check the block could pass for unmoved
    // because nothing ever touched it.
    EXPECT_LT(weight.transform().position().y, startY + 0.5f) << "the weight landed on it";
    EXPECT_EQ(block.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Static);
    EXPECT_FLOAT_EQ(block.transform().position().y, startY);

    release();
    // Read straight after the tap, before the further half second in which the block falls.
    EXPECT_EQ(block.getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
    harness.stepSeconds(0.5);
    EXPECT_LT(block.transform().position().y, startY - 0.5f);
}

TEST_F(Obstacles, ObstaclesWithoutBodyAreRegisteredAndSkippedWhenTheirTypeWakes) {
    play(R"([{"type": "yellow", "shape": "square", "position": [-1, 1]},
             {"type": "yellow", "shape": "square", "position": [1, 1]},
             {"type": "green", "shape": "square", "position": [0, -1]}])");
    GameObject& bodiless = obstacle(0);
    // Taken away before the first step, so the obstacle is already without a body when the
    // registry is looked at after it.
    bodiless.removeComponentImmediate(*bodiless.getComponent<Rigidbody2D>());
    harness.step();
    const auto& registry = ObstacleManager::instance->obstacles;
    ASSERT_EQ(registry.at(ObstacleType::Yellow).size(), 2u);
    // The obstacle stays in the registry although its body is gone, so waking a type has to cope
    // with entries that have no Rigidbody2D.
    EXPECT_EQ(registry.at(ObstacleType::Yellow)[0].get(), bodiless.getComponent<Obstacle>());
    EXPECT_EQ(registry.at(ObstacleType::Green).size(), 1u);

    // Both yellow obstacles are placed at the same height in the file, so this one value is the
    // baseline for the one that stays and the one that falls.
    const float y = bodiless.transform().position().y;
    release();
    harness.stepSeconds(0.5);
    EXPECT_EQ(bodiless.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_FLOAT_EQ(bodiless.transform().position().y, y);
    EXPECT_EQ(obstacle(1).getComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Dynamic);
    EXPECT_LT(obstacle(1).transform().position().y, y - 0.5f);
}

TEST_F(Obstacles, YellowMassIsTheAreaTimesTheFactorAndFollowsItsChanges) {
    play(R"([{"type": "yellow", "shape": "square", "position": [0, 1], "size": [1, 0.5]}])");
    Adjustment::instance->yellowObstacleMass = 3.0f;
    Adjustment::instance->yellowAngularDrag = 0.7f;
    // Ten steps, because a mass multiplied by the factor on every frame would have grown far
    // beyond 0.5 * 3 = 1.5 by then.
    harness.step(10);
    Rigidbody2D& body = *obstacle(0).getComponent<Rigidbody2D>();
    EXPECT_NEAR(body.mass(), 0.5f * 3.0f, 1e-4f) << "recomputed from the area, never compounded";
    // Automatic mass has to be off, otherwise the physics side would derive its own value and
    // compete with the one set from area and factor.
    EXPECT_FALSE(body.useAutoMass());
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.7f);
    // The square's size is carried by its local scale, so doubling x from 1 to 2 doubles the area
    // from 0.5 to 1 and the mass from 1.5 to 3.
    obstacle(0).transform().setLocalScale({2.0f, 0.5f, 1.0f});
    harness.step(2);
    EXPECT_NEAR(body.mass(), 1.0f * 3.0f, 1e-4f) << "follows the shape";

    release();
    harness.step();
    ASSERT_NE(body.body(), nullptr);
    // Reads the Box2D body itself, as the component could report the new mass while the simulation
    // still used an old one.
    EXPECT_NEAR(body.body()->GetMass(), 1.0f * 3.0f, 1e-4f) << "the woken body has the mass";
    Adjustment::instance->yellowObstacleMass = 2.0f;
    Adjustment::instance->yellowAngularDrag = 0.2f;
    harness.step();
    // Area 1 times the new factor 2; the old product of 3 must not enter into it.
    EXPECT_NEAR(body.body()->GetMass(), 1.0f * 2.0f, 1e-4f) << "follows the tuning";
    EXPECT_FLOAT_EQ(body.body()->GetAngularDamping(), 0.2f);
    obstacle(0).transform().setLocalScale({1.0f, 0.5f, 1.0f});
    harness.step(2);
    // Back to area 0.5, so 0.5 * 2 = 1, this time with the body already dynamic.
    EXPECT_NEAR(body.body()->GetMass(), 0.5f * 2.0f, 1e-4f) << "and the shape while awake";
}

// A level file and a shape switch in play build a shape through the same set-up, so an obstacle looks
// and collides the same whichever way it got its shape.
struct ShapeCase {
    const char* name;
    ObstacleShape shape;
    const char* fileObstacle;
};

// Takes the level helpers from Obstacles and adds only the parameter; no second fixture or harness
// is set up.
class ObstacleShapeAgreement : public Obstacles, public testing::WithParamInterface<ShapeCase> {};

// Obstacle 0 gets the shape under test from the file, obstacle 1 is loaded as a green square and
// switched to it in play. The two are then compared component by component, so the test needs no
// list of what a shape should have.
TEST_P(ObstacleShapeAgreement, LevelFileAndShapeSwitchBuildTheSameComponents) {
    writeRock(fixture);
    std::string obstacles = "[";
    obstacles += GetParam().fileObstacle;
    obstacles += R"(, {"type": "green", "shape": "square", "position": [1, -2]}])";
    play(obstacles);
    harness.step();
    Obstacle& switched = *obstacle(1).getComponent<Obstacle>();
    switched.shape = GetParam().shape;
    harness.step(2);
    GameObject& a = obstacle(0);
    GameObject& b = obstacle(1);
    // preShape catching up with shape shows that the switch was carried out before anything is
    // compared.
    EXPECT_EQ(b.getComponent<Obstacle>()->preShape, GetParam().shape);
    // The component type appears only in the template argument and cannot be deduced, hence the
    // explicit operator() calls below. Comparing counts also covers absence: a box left over from
    // the square gives 1 against 0.
    auto sameComponent = [&]<class T>(const char* what) {
        EXPECT_EQ(a.getComponents<T>().size(), b.getComponents<T>().size()) << what;
    };
    sameComponent.operator()<platform::SpriteRenderer>("sprite renderer");
    sameComponent.operator()<platform::MeshRenderer>("mesh renderer");
    sameComponent.operator()<platform::MeshFilter>("mesh filter");
    sameComponent.operator()<ColliderToMesh>("fill");
    sameComponent.operator()<platform::BoxCollider2D>("box");
    sameComponent.operator()<platform::CircleCollider2D>("circle");
    sameComponent.operator()<platform::PolygonCollider2D>("polygon");
    // Only for shapes that are drawn with a sprite; where the file-built obstacle has no sprite
    // renderer, the count check above has already required the same of the other.
    if (auto* sprite = a.getComponent<platform::SpriteRenderer>()) {
        ASSERT_NE(b.getComponent<platform::SpriteRenderer>(), nullptr);
        EXPECT_EQ(sprite->sortingOrder(), b.getComponent<platform::SpriteRenderer>()->sortingOrder());
        EXPECT_EQ(sprite->color(), b.getComponent<platform::SpriteRenderer>()->color());
    }
    if (auto* mesh = a.getComponent<platform::MeshRenderer>()) {
        ASSERT_NE(b.getComponent<platform::MeshRenderer>(), nullptr);
        EXPECT_EQ(mesh->sortingOrder(), b.getComponent<platform::MeshRenderer>()->sortingOrder());
        EXPECT_EQ(mesh->material(), b.getComponent<platform::MeshRenderer>()->material());
    }
    // Looked up by base class, so one check serves box, circle and polygon alike.
    ASSERT_NE(a.getComponent<platform::Collider2D>(), nullptr);
    ASSERT_NE(b.getComponent<platform::Collider2D>(), nullptr);
    EXPECT_EQ(a.getComponent<platform::Collider2D>()->sharedMaterial(),
              b.getComponent<platform::Collider2D>()->sharedMaterial());
}

// All cases are green like the obstacle that is switched, because material and colour depend on
// the type and would differ for another reason if the types did.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ObstacleShapeAgreement,
    testing::Values(
        ShapeCase{"Square", ObstacleShape::Square,
                  R"({"type": "green", "shape": "square", "position": [0, 0]})"},
        ShapeCase{"Circle", ObstacleShape::Circle,
                  R"({"type": "green", "shape": "circle", "position": [0, 0]})"},
        ShapeCase{
            "Polygon", ObstacleShape::Polygon,
            R"({"type": "green", "shape": "polygon", "position": [0, 0], "points": [[0, 0], [1, 0], [0, 1]]})"},
        ShapeCase{
            "Custom", ObstacleShape::Custom,
            R"({"type": "green", "shape": "custom", "position": [0, 0], "picture": "Obstacles/rock"})"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(Obstacles, ShapeChangesRebuildRendererAndCollider) {
    play(R"([{"type": "green", "shape": "square", "position": [0, 0]}])");
    harness.step();
    GameObject& o = obstacle(0);
    auto& obstacleComponent = *o.getComponent<Obstacle>();
    // Set by hand so that the loop can demand this same material on every collider it finds after
    // a rebuild.
    obstacleComponent.physicsMaterial2D = Adjustment::instance->greenObstaclePhysicsMaterial2D;

    struct Expect {
        ObstacleShape shape;
        std::shared_ptr<platform::Sprite> sprite;  // null: no sprite renderer
        bool box, circle, polygon, fill;
    };
    // The steps build on each other, so each one also has to clear away what the previous shape
    // left. The obstacle starts as a square, which is why Square comes last: as the first entry it
    // would not be a change. None in the middle checks that everything is removed and that a shape
    // can be built again from nothing.
    for (const Expect& e : {Expect{ObstacleShape::Circle, Art::disc(), false, true, false, false},
                            Expect{ObstacleShape::None, nullptr, false, false, false, false},
                            Expect{ObstacleShape::Polygon, nullptr, false, false, true, true},
                            Expect{ObstacleShape::Square, Art::box(), true, false, false, false}}) {
        obstacleComponent.shape = e.shape;
        harness.step();
        const auto name = "shape " + std::to_string(static_cast<int>(e.shape));
        EXPECT_EQ(obstacleComponent.preShape, e.shape) << name;
        const auto renderers = o.getComponents<platform::SpriteRenderer>();
        // The count matters, not just presence: a switch that added a renderer without removing
        // the old one would give 2. It also guards renderers[0] below.
        ASSERT_EQ(renderers.size(), e.sprite ? 1u : 0u) << name;
        if (e.sprite) {
            EXPECT_EQ(renderers[0]->sprite(), e.sprite) << name;
        }
        EXPECT_EQ(o.getComponent<platform::BoxCollider2D>() != nullptr, e.box) << name;
        EXPECT_EQ(o.getComponent<platform::CircleCollider2D>() != nullptr, e.circle) << name;
        EXPECT_EQ(o.getComponent<platform::PolygonCollider2D>() != nullptr, e.polygon) << name;
        EXPECT_EQ(o.getComponent<ColliderToMesh>() != nullptr, e.fill) << name;
        EXPECT_EQ(o.getComponent<platform::MeshFilter>() != nullptr, e.fill) << name;
        // At most one collider of any kind, as two at once would make the obstacle collide with
        // two outlines.
        EXPECT_LE(o.getComponents<platform::Collider2D>().size(), 1u) << name;
        // The None shape has no collider, so there is no material to compare.
        if (auto* collider = o.getComponent<platform::Collider2D>()) {
            EXPECT_EQ(collider->sharedMaterial(), obstacleComponent.physicsMaterial2D) << name;
        }
    }
}

TEST_F(Obstacles, PolygonShapeStartsAsTheDefaultTriangle) {
    play(R"([{"type": "green", "shape": "square", "position": [0, 0]}])");
    harness.step();
    obstacle(0).getComponent<Obstacle>()->shape = ObstacleShape::Polygon;
    harness.step();
    const auto& points = obstacle(0).getComponent<platform::PolygonCollider2D>()->points();
    // Without a point list from a file the switch has to supply one; the count is asserted first
    // because the loop reads three entries.
    ASSERT_EQ(points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(points[i], Obstacle::kDefaultTriangle[i]);
    // The square root of 3, about 1.732, checks the outline's area independently of the constant
    // compared above.
    EXPECT_NEAR(obstacle(0).getComponent<platform::PolygonCollider2D>()->area(), std::sqrt(3.0f), 1e-4f);
}

TEST_F(Obstacles, CustomWithoutPictureLosesPictureAndColliderAndGetsOneBackWithAPicture) {
    // No obstacles are needed from the file, but loading a level brings up the scene, and with it
    // the Adjustment instance read below.
    play("[]");
    GameObject& o = harness.engine().createObject("Rock");
    // At 100 pixels per unit this is 0.4 x 0.2. The rounded corners take away only about 0.0014
    // square units, well inside the tolerance of the area check.
    auto picture = platform::Sprite::roundedBox(40, 20, 4.0f);
    o.addComponent<platform::SpriteRenderer>().setSprite(picture);
    o.addComponent<platform::PolygonCollider2D>();
    auto& rock = o.addComponent<GreenObstacle>();
    // customObstacleImg is deliberately left unset: the sprite already in the renderer does not
    // count as the custom picture and has to go, along with the collider made from it.
    rock.shape = ObstacleShape::Custom;
    rock.physicsMaterial2D = Adjustment::instance->greenObstaclePhysicsMaterial2D;
    harness.step();
    EXPECT_EQ(o.getComponent<platform::SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(o.getComponent<platform::PolygonCollider2D>(), nullptr);
    // Further steps, since a collider recreated on a later frame would escape a check made after
    // the first.
    harness.step(3);
    EXPECT_EQ(o.getComponent<platform::PolygonCollider2D>(), nullptr) << "no new collider without a picture";

    // Setting the picture is enough; the shape stays Custom, so the rebuild must react to the
    // picture and not to a change of shape.
    rock.customObstacleImg = picture;
    harness.step();
    EXPECT_EQ(o.getComponent<platform::SpriteRenderer>()->sprite(), picture);
    ASSERT_NE(o.getComponent<platform::PolygonCollider2D>(), nullptr);
    EXPECT_NEAR(o.getComponent<platform::PolygonCollider2D>()->area(), 0.4f * 0.2f, 0.01f);
    // The collider is a new one, so the material has to be assigned again when it is created.
    EXPECT_EQ(o.getComponent<platform::PolygonCollider2D>()->sharedMaterial(), rock.physicsMaterial2D);

    rock.shape = ObstacleShape::Square;
    harness.step();
    EXPECT_EQ(rock.customObstacleImg, nullptr) << "cleared while not custom";
}

TEST_F(Obstacles, PinnedYellowIsMarkedAndSwingsAboutThePinOnceWoken) {
    // The bar is 1.6 wide and centred on x = 0, so it reaches from -0.8 to 0.8. The pin at -0.7
    // sits near the left end and leaves 1.5 units free on the right.
    play(R"([{"type": "yellow", "shape": "square", "position": [0, 1], "size": [1.6, 0.3]}])",
         R"([{"position": [-0.7, 1], "obstacle": 0}])");
    GameObject& bar = obstacle(0);
    GameObject& p = pin(0);
    harness.step();
    // The pin's own renderer is switched off; the visible pin is drawn by its single child at the
    // same position.
    EXPECT_FALSE(p.getComponent<platform::SpriteRenderer>()->enabled());
    ASSERT_EQ(p.children().size(), 1u);
    EXPECT_EQ(p.child(0)->getComponent<platform::SpriteRenderer>()->sprite(), Art::pin());
    EXPECT_EQ(p.child(0)->transform().position(), p.transform().position());
    EXPECT_EQ(p.getComponent<platform::HingeJoint2D>()->connectedBody(), bar.getComponent<Rigidbody2D>());

    harness.stepSeconds(0.5);
    // The joint exists already, but the bar is still static and must not sag before the release.
    EXPECT_FLOAT_EQ(bar.transform().rotation(), 0.0f);
    release();
    harness.stepSeconds(1.0);
    // The centre of mass lies to the right of the pin, so gravity turns the bar clockwise, which
    // is a negative angle.
    EXPECT_LT(bar.transform().rotation(), -0.3f) << "the free end swings down";
    // Finds where the pinned spot of the bar is now. Local coordinates are divided by the scale,
    // so 0.7 left of the centre becomes -0.7 / 1.6 = -0.4375; after the swing that point must
    // still lie on the pin, within 0.02 for the give of the joint.
    const platform::Vector2 pinned = bar.transform().transformPoint({-0.7f / 1.6f, 0.0f});
    EXPECT_NEAR(pinned.x, p.transform().position().x, 0.02f);
    EXPECT_NEAR(pinned.y, p.transform().position().y, 0.02f);
}

}  // namespace
