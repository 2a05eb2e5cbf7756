// Whatever the player draws becomes a solid body: bowls, zigzags drawn fast, loops, self-crossings,
// spirals, hairpins and a stroke of a thousand points, drawn through the real play scene. Balls
// dropped along each stroke all come to rest on it; none falls through a hole.
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gameplay/DrawingFixture.h"
#include "platform/physics/PolygonCollider2D.h"

namespace drawing_test {
namespace {

using Path = std::vector<Vector2>;

Path sampled(int count, const std::function<Vector2(float)>& at) {
    Path p;
    for (int i = 0; i <= count; ++i) p.push_back(at(static_cast<float>(i) / static_cast<float>(count)));
    return p;
}

Path bowl() {
    return sampled(40, [](float t) {
        const float x = -1.9f + 3.8f * t;
        return Vector2{x, -1.5f + 0.45f * x * x};
    });
}

// Big jumps each frame: the trailing pointer cuts the corners at its own pace.
Path fastZigzag() {
    Path p;
    for (int i = 0; i <= 12; ++i)
        p.push_back({-1.9f + 3.8f * static_cast<float>(i) / 12.0f, (i % 2) ? -0.6f : -1.6f});
    return p;
}

// Sharp turns at every point, drawn slowly so each corner is a real corner.
Path sawTooth() {
    Path p;
    for (int i = 0; i <= 16; ++i)
        p.push_back({-1.9f + 3.8f * static_cast<float>(i) / 16.0f, (i % 2) ? -1.0f : -1.35f});
    return p;
}

// A line with three loops: each crossing leaves the inside of its loop open.
Path loops() {
    return sampled(160, [](float t) {
        const float theta = t * 6.0f * platform::kPi;
        return Vector2{-1.6f + 3.2f * t - 0.35f * std::sin(theta), -1.2f - 0.45f * std::cos(theta)};
    });
}

Path figureEight() {
    return sampled(120, [](float t) {
        const float a = t * 2.0f * platform::kPi;
        return Vector2{1.6f * std::sin(a), -1.2f + 0.7f * std::sin(a) * std::cos(a)};
    });
}

Path spiral() {
    Path p = sampled(200, [](float t) {
        const float a = t * 5.0f * platform::kPi;
        const float r = 0.15f + 1.5f * t;
        return Vector2{r * std::cos(a), -1.0f + 0.6f * r * std::sin(a)};
    });
    return p;
}

// Out and straight back just below: a 180 degree turn whose ribbons overlap.
Path hairpin() {
    return {{-1.9f, -1.0f}, {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f},  {1.9f, -1.0f},
            {1.9f, -1.08f}, {1.0f, -1.1f},  {0.0f, -1.1f}, {-1.0f, -1.1f}, {-1.9f, -1.1f}};
}

// Back and forth rows closer than the line width: about a thousand points in one stroke.
Path serpentine() {
    Path p;
    for (int row = 0; row < 14; ++row) {
        const float y = -1.8f + 0.07f * static_cast<float>(row);
        const bool right = row % 2 == 0;
        for (int i = 0; i <= 36; ++i) {
            const float x = -1.9f + 3.8f * static_cast<float>(i) / 36.0f;
            p.push_back({right ? x : -x, y});
        }
    }
    // Loops over the slab until the stroke holds a thousand points.
    for (int i = 0; i <= 1000; ++i) {
        const float a = static_cast<float>(i) * 0.45f;
        p.push_back({1.7f * std::sin(a * 0.02f), -1.2f + 0.3f * std::sin(a)});
    }
    return p;
}

// Back and forth over one spot, 400 points, reversing sharply at every end: the outline crosses
// itself thousands of times.
Path scribbleOverOneSpot() {
    Path p;
    for (int i = 0; i < 400; ++i) {
        const int leg = i / 9, k = i % 9;
        const float x = -0.45f + 0.11f * static_cast<float>(leg % 2 == 0 ? k : 8 - k);
        p.push_back({x + 0.02f * static_cast<float>(leg % 3), -1.3f + 0.05f * static_cast<float>(leg % 5)});
    }
    return p;
}

// Points every `step` from a to b, a excluded.
void lineTo(Path& p, Vector2 b, float step = 0.1f) {
    const Vector2 a = p.empty() ? b : p.back();
    const int n = std::max(1, static_cast<int>(Vector2::distance(a, b) / step));
    for (int i = 1; i <= n; ++i) p.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
}

// The shape with its ends turned up into rims, so balls cannot roll off the ends.
Path cupped(const Path& shape) {
    float top = -10.0f;
    for (Vector2 v : shape) top = std::fmax(top, v.y);
    Path p{{-2.0f, top + 0.9f}};
    lineTo(p, {-2.0f, shape.front().y});
    for (Vector2 v : shape) lineTo(p, v);
    lineTo(p, {2.0f, shape.back().y});
    lineTo(p, {2.0f, top + 0.9f});
    return p;
}

struct Shape {
    const char* name;
    Path (*path)();
    int framesPerPoint;
    std::size_t minPoints;
};

class StrokeShape : public DrawingScene, public testing::WithParamInterface<Shape> {
protected:
    // Strokes stay static so only their shape is tested.
    StrokeShape() { manager().fixedPosition = true; }

    // Balls touching the stroke, or resting on balls that do.
    std::set<const b2Body*> supported(const b2Body* stroke) {
        std::set<const b2Body*> held{stroke};
        for (bool grew = true; grew;) {
            grew = false;
            for (GameObject* b : balls) {
                const b2Body* body = b->getComponent<platform::Rigidbody2D>()->body();
                if (held.count(body)) continue;
                for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
                    if (e->contact->IsTouching() && held.count(e->other)) {
                        held.insert(body);
                        grew = true;
                        break;
                    }
                }
            }
        }
        return held;
    }

    std::vector<GameObject*> balls;
};

TEST_P(StrokeShape, BecomesASolidBodyThatCatchesEveryBall) {
    const Path shape = GetParam().path();
    const Path path = cupped(shape);
    harness->drawStroke(path, GetParam().framesPerPoint);
    ASSERT_EQ(strokes().size(), 1u);
    GameObject& stroke = *strokes().front();
    EXPECT_GE(manager().newVerticies.size(), GetParam().minPoints);
    for (Vector2 v : manager().newVerticies2) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    const auto* collider = stroke.getComponent<platform::PolygonCollider2D>();
    ASSERT_FALSE(collider->fixtures().empty());
    EXPECT_FALSE(collider->isTrigger());
    const auto* body = stroke.getComponent<platform::Rigidbody2D>();
    EXPECT_TRUE(std::isfinite(body->mass()) && body->mass() > 1.0f);

    float top = -10.0f;
    for (Vector2 p : shape) top = std::fmax(top, p.y);
    for (float x = -1.8f; x <= 1.81f; x += 0.3f) balls.push_back(&ball({x, top + 0.6f}, 0.1f));
    harness->stepSeconds(5.0);

    const auto held = supported(body->body());
    for (GameObject* b : balls) {
        const auto* ballBody = b->getComponent<platform::Rigidbody2D>();
        const Vector2 at = b->transform().position().xy();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_TRUE(held.count(ballBody->body())) << "a ball fell through, now at " << at.x << ", " << at.y;
        EXPECT_LT(ballBody->velocity().length(), 0.1f) << "still moving at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StrokeShape,
                         testing::Values(Shape{"Bowl", bowl, 3, 30}, Shape{"FastZigzag", fastZigzag, 1, 10},
                                         Shape{"SawTooth", sawTooth, 8, 30}, Shape{"Loops", loops, 2, 60},
                                         Shape{"FigureEight", figureEight, 2, 50},
                                         Shape{"Spiral", spiral, 2, 60}, Shape{"Hairpin", hairpin, 6, 60},
                                         Shape{"ThousandPoints", serpentine, 1, 1000},
                                         Shape{"ScribbleOverOneSpot", scribbleOverOneSpot, 1, 200}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

// A knotted stroke piles its pieces over one spot: while drawn it is out of the broad-phase, from the
// point it knots on; an ordinary stroke never leaves it. Released, either one falls as a whole body.
TEST_F(DrawingScene, OnlyAKnottedStrokeLeavesTheBroadPhaseWhileDrawnAndItsReleaseBringsItBack) {
    wall({0.0f, -2.4f}, {4.4f, 0.2f}, "Floor");
    struct Case {
        const char* name;
        Path path;
        bool knots;
    };
    const Case cases[] = {{"bowl", bowl(), false}, {"scribble", scribbleOverOneSpot(), true}};
    ink().limitInk = 100000;
    for (const Case& c : cases) {
        harness->pressAt(c.path.front());
        harness->step();
        bool everOut = false, backIn = false;
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            harness->moveTo(c.path[i]);
            harness->step();
            const bool in = manager().pathRigidbody->simulated();
            backIn = backIn || (everOut && in);
            everOut = everOut || !in;
        }
        EXPECT_EQ(everOut, c.knots) << c.name;
        EXPECT_FALSE(backIn) << c.name << ": out until the release";
        harness->releaseAt(c.path.back());
        harness->step();
        const auto* body = strokes().back()->getComponent<platform::Rigidbody2D>();
        EXPECT_TRUE(body->simulated() && body->body()->IsEnabled()) << c.name;
        harness->stepSeconds(3.0);
        EXPECT_GT(body->body()->GetWorldCenter().y, -2.3f) << c.name << " rests on the floor, not below it";
        engine().destroy(*strokes().back());
        harness->step();
    }
}

TEST_F(DrawingScene, ADynamicTangledStrokeStaysFinite) {
    wall({0.0f, -2.4f}, {4.4f, 0.2f}, "Floor");
    harness->step();
    harness->drawStroke(figureEight(), 1);
    harness->drawStroke(loops(), 1);
    ASSERT_EQ(strokes().size(), 2u);
    harness->stepSeconds(4.0);
    for (GameObject* s : strokes()) {
        const auto* body = s->getComponent<platform::Rigidbody2D>();
        const Vector2 at = s->transform().position().xy();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(s->transform().rotation()));
        EXPECT_TRUE(std::isfinite(body->velocity().x) && std::isfinite(body->angularVelocity()));
        EXPECT_GT(body->body()->GetWorldCenter().y, -2.3f) << "it rests on the floor, not below it";
    }
}

}  // namespace
}  // namespace drawing_test
