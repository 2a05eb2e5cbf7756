// Trigger contacts: collected during the world step, delivered right after it to both objects, once per
// pair while they keep touching, and never to objects that are gone.
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

std::vector<std::string> journal;

class TriggerLog : public Component {
public:
    // Destroys the other object at once when its trigger fires, to test mid-delivery destruction.
    bool destroyOther = false;

protected:
    void fixedUpdate() override { journal.push_back(gameObject().name() + ".fixed"); }
    void update() override { journal.push_back(gameObject().name() + ".update"); }
    void onTriggerEnter2D(Collider2D& other) override {
        journal.push_back(gameObject().name() + "<" + other.gameObject().name());
        if (destroyOther) engine().destroyImmediate(other.gameObject());
    }
};

class Triggers : public PhysicsScene {
protected:
    void SetUp() override { journal.clear(); }
    std::vector<std::string> triggerLines() const {
        std::vector<std::string> lines;
        for (const auto& l : journal)
            if (l.find('<') != std::string::npos) lines.push_back(l);
        return lines;
    }
};

TEST_F(Triggers, ReachBothObjectsAfterTheStepAndBeforeTheFrameCall) {
    BoxCollider2D& zone = box("Zone", {0, 0}, {2, 2});
    zone.setTrigger(true);
    zone.gameObject().addComponent<TriggerLog>();
    Rigidbody2D& b = ball("Ball", {0, 0.5f});
    b.gameObject().addComponent<TriggerLog>();

    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone.fixed", "Ball.fixed", "Zone<Ball", "Ball<Zone",
                                                 "Zone.update", "Ball.update"}));
    frames(10);  // still inside: no second entry
    EXPECT_EQ(triggerLines().size(), 2u);
}

TEST_F(Triggers, FireOncePerColliderPairEvenForManyPiecesAndRebuilds) {
    BoxCollider2D& zone = box("Zone", {0, 0}, {6, 1});
    zone.setTrigger(true);
    zone.gameObject().addComponent<TriggerLog>();
    // A comb of teeth: several convex pieces, all inside the zone.
    const std::vector<Vector2> comb{{-2, -0.3f}, {2, -0.3f},    {2, 0.3f}, {1.5f, 0.3f},
                                    {1, 0},      {0.5f, 0.3f},  {0, 0},    {-0.5f, 0.3f},
                                    {-1, 0},     {-1.5f, 0.3f}, {-2, 0.3f}};
    GameObject& stroke = object("Stroke", {0, 0});
    stroke.addComponent<Rigidbody2D>().setGravityScale(0.0f);
    auto& poly = stroke.addComponent<PolygonCollider2D>();
    poly.setPath(0, comb);
    ASSERT_GT(poly.fixtures().size(), 1u);

    frames(2);
    EXPECT_EQ(triggerLines(), (std::vector<std::string>{"Zone<Stroke"}));
    std::vector<Vector2> grown = comb;
    grown.insert(grown.begin() + 1, Vector2{0, -0.35f});
    poly.setPath(0, grown);  // drops and re-makes contacts between steps
    frames(2);
    EXPECT_EQ(triggerLines().size(), 1u);

    stroke.setActive(false);
    frames(1);
    stroke.setActive(true);  // leaving and coming back is a new entry
    frames(1);
    EXPECT_EQ(triggerLines().size(), 2u);
}

TEST_F(Triggers, ObjectDestroyedByTheFirstHandlerHearsNothing) {
    BoxCollider2D& zone = box("Zone", {0, 0}, {2, 2});
    zone.setTrigger(true);
    zone.gameObject().addComponent<TriggerLog>().destroyOther = true;
    ball("Ball", {0, 0}).gameObject().addComponent<TriggerLog>().destroyOther = true;

    frames(3);
    // Whichever side hears first destroys the other, which must not hear its half of the pair.
    EXPECT_EQ(triggerLines().size(), 1u);
    EXPECT_NE(engine.find("Ball") == nullptr, engine.find("Zone") == nullptr);
}

TEST_F(Triggers, NoContactWithoutADynamicBodyOrAcrossAnIgnoredLayerPair) {
    struct Case {
        Rigidbody2D::BodyType type;
        bool ignoreLayers;
        std::size_t expected;
    };
    const Case cases[] = {{Rigidbody2D::BodyType::Dynamic, false, 2},
                          {Rigidbody2D::BodyType::Kinematic, false, 0},
                          {Rigidbody2D::BodyType::Dynamic, true, 0}};
    for (const Case& c : cases) {
        journal.clear();
        physics().ignoreLayerCollision(8, 9, c.ignoreLayers);
        BoxCollider2D& zone = box("Zone", {0, 0}, {2, 2}, 9);
        zone.setTrigger(true);
        zone.gameObject().addComponent<TriggerLog>();
        Rigidbody2D& b = ball("Ball", {0, 0}, 0.25f, 8);
        b.setBodyType(c.type);
        b.gameObject().addComponent<TriggerLog>();
        frames(2);
        EXPECT_EQ(triggerLines().size(), c.expected)
            << "type " << static_cast<int>(c.type) << " ignore " << c.ignoreLayers;
        engine.destroyImmediate(zone.gameObject());
        engine.destroyImmediate(b.gameObject());
    }
}

}  // namespace
}  // namespace physics_test
