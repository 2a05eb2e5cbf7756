// Templates the play scene and its levels instantiate: character, target, hint pen, effects, and the
// stroke, dot and centre-of-mass marker the drawing makes.
#include "gameplay/Adjustment.h"
#include "gameplay/DestroyPath.h"
#include "level/Character.h"
#include "level/EffectAnimation.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace Scenes {
namespace {

using platform::GameObject;

// Only dots take this grey here; a stroke gets no colour from its template.
constexpr platform::Color kInk{0.5f, 0.5f, 0.5f, 1.0f};
// Sorting: strokes and dots above the target, below the ball.
constexpr int kStrokeOrder = 15;
// A dot is as wide as a stroke.
constexpr float kDotDiameter = 0.16f;

// Gives an object its sprite, tint and sorting order in one step. The orders passed in this file
// stack from back to front as target 10, strokes and dots 15, centre marker 16, ball 20, effects
// 30 and pen 40, so a new template needs a number that fits between its neighbours.
platform::SpriteRenderer& picture(GameObject& o, std::shared_ptr<platform::Sprite> sprite,
                                  platform::Color color, int order) {
    auto& r = o.addComponent<platform::SpriteRenderer>();
    r.setSprite(std::move(sprite));
    r.setColor(color);
    r.setSortingOrder(order);
    return r;
}

void character(GameObject& o) {
    o.setTag("Character");
    picture(o, Art::disc(), Art::kBall, 20);
    o.addComponent<platform::Rigidbody2D>();
    auto& collider = o.addComponent<platform::CircleCollider2D>();
    collider.setRadius(0.5f);
    // The check runs when the builder runs, not at registration. With no Adjustment instance at
    // that moment the collider keeps the material it was created with.
    if (Adjustment::instance) collider.setSharedMaterial(Adjustment::instance->characterPhysicsMaterial2D);
    o.addComponent<Character>();
}

void target(GameObject& o) {
    picture(o, Art::ring(), Art::kTarget, 10);
    auto& collider = o.addComponent<platform::CircleCollider2D>();
    collider.setRadius(0.4f);
    // As a trigger the circle reports that the ball has entered it instead of blocking the ball's
    // way.
    collider.setTrigger(true);
    if (Adjustment::instance) collider.setSharedMaterial(Adjustment::instance->targetPhysicsMaterial2D);
    o.addComponent<Target>();
}

void pen(GameObject& o) {
    picture(o, Art::pen(), {0.25f, 0.25f, 0.3f, 1.0f}, 40);
    o.transform().setLocalScale({0.7f, 0.7f, 1.0f});
}

// A stroke while it is drawn: on "OnDraw", its line with round caps and bends; the drawing sets the rest.
void stroke(GameObject& o) {
    // The layer is looked up by name, so "OnDraw" must already be defined on the engine;
    // registerAll does that before it registers the templates.
    o.setLayer(o.engine().layers().nameToLayer("OnDraw"));
    auto& line = o.addComponent<platform::LineRenderer>();
    line.setNumCapVertices(6);
    line.setNumCornerVertices(4);
    line.setSortingOrder(kStrokeOrder);
    o.addComponent<platform::Rigidbody2D>();
    o.addComponent<platform::PolygonCollider2D>();
    o.addComponent<platform::EdgeCollider2D>();
    o.addComponent<DestroyPath>();
}

void dot(GameObject& o) {
    picture(o, Art::disc(), kInk, kStrokeOrder);
    // The scale shrinks the collider along with the picture: a radius of 0.5 times 0.16 is 0.08,
    // which makes the dot 0.16 across, as wide as a stroke.
    o.transform().setLocalScale({kDotDiameter, kDotDiameter, 1.0f});
    o.addComponent<platform::Rigidbody2D>();
    o.addComponent<platform::CircleCollider2D>().setRadius(0.5f);
}

void massCenterMarker(GameObject& o) {
    // One order above the strokes, so the marker stays visible on top of the drawing it belongs
    // to.
    picture(o, Art::disc(), {0.8f, 0.2f, 0.2f, 1.0f}, kStrokeOrder + 1);
    o.transform().setLocalScale({0.08f, 0.08f, 1.0f});
}

platform::Template effect(const char* name, std::shared_ptr<platform::Sprite> sprite, platform::Color color,
                          float lifetime, float from, float to, bool destroyAtEnd, bool fadeOut = true,
                          int order = 30) {
    return {name, [=](GameObject& o) {
                picture(o, sprite, color, order);
                o.transform().setLocalScale({from, from, 1.0f});
                auto& a = o.addComponent<EffectAnimation>();
                a.lifetime = lifetime;
                a.startScale = from;
                a.endScale = to;
                a.destroyAtEnd = destroyAtEnd;
                a.fadeOut = fadeOut;
            }};
}

}  // namespace

void registerPlayTemplates(platform::Engine& engine) {
    engine.registerTemplate({"Character", character});
    engine.registerTemplate({"Target", target});
    engine.registerTemplate({"Pen", pen});
    engine.registerTemplate({"Path", stroke});
    engine.registerTemplate({"Dot", dot});
    engine.registerTemplate({"MassCenter", massCenterMarker});
    // The target's place shows from the level's first frame: the ring settles onto it, opaque throughout
    // and over the glow behind it, while the target itself waits its 2 s.
    engine.registerTemplate(effect("TargetShow", Art::ring(), Art::kTarget, 2.0f, 1.2f, 0.7f, false, false));
    engine.registerTemplate(
        effect("TargetShow2", Art::disc(), {1.0f, 0.95f, 0.7f, 0.8f}, 2.0f, 0.2f, 1.2f, false, true, 29));
    engine.registerTemplate(effect("TargetHide", Art::ring(), Art::kTarget, 0.8f, 0.7f, 2.4f, false));
    engine.registerTemplate(
        effect("TargetBomb", Art::disc(), {1.0f, 0.9f, 0.5f, 0.9f}, 0.6f, 0.3f, 1.8f, true));
    engine.registerTemplate(effect("CharacterBomb", Art::disc(), Art::kBall, 0.6f, 0.4f, 2.0f, true));
}

}  // namespace Scenes
