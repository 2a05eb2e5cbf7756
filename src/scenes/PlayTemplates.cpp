// Templates the play scene and its levels instantiate: character, target, hint pen and effects.
#include "gameplay/Adjustment.h"
#include "level/Character.h"
#include "level/EffectAnimation.h"
#include "level/Target.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"

namespace Scenes {
namespace {

using platform::GameObject;

platform::SpriteRenderer& picture(GameObject& o, std::shared_ptr<platform::Sprite> sprite, platform::Color color,
                                  int order) {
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
    if (Adjustment::instance) collider.setSharedMaterial(Adjustment::instance->characterPhysicsMaterial2D);
    o.addComponent<Character>();
}

void target(GameObject& o) {
    picture(o, Art::ring(), Art::kTarget, 10);
    auto& collider = o.addComponent<platform::CircleCollider2D>();
    collider.setRadius(0.4f);
    collider.setTrigger(true);
    if (Adjustment::instance) collider.setSharedMaterial(Adjustment::instance->targetPhysicsMaterial2D);
    o.addComponent<Target>();
}

void pen(GameObject& o) {
    picture(o, Art::pen(), {0.25f, 0.25f, 0.3f, 1.0f}, 40);
    o.transform().setLocalScale({0.7f, 0.7f, 1.0f});
}

platform::Template effect(const char* name, std::shared_ptr<platform::Sprite> sprite, platform::Color color,
                          float lifetime, float from, float to, bool destroyAtEnd) {
    return {name, [=](GameObject& o) {
                picture(o, sprite, color, 30);
                auto& a = o.addComponent<EffectAnimation>();
                a.lifetime = lifetime;
                a.startScale = from;
                a.endScale = to;
                a.destroyAtEnd = destroyAtEnd;
            }};
}

}  // namespace

void registerPlayTemplates(platform::Engine& engine) {
    engine.registerTemplate({"Character", character});
    engine.registerTemplate({"Target", target});
    engine.registerTemplate({"Pen", pen});
    engine.registerTemplate(effect("TargetShow", Art::ring(), Art::kTarget, 2.0f, 1.6f, 0.7f, false));
    engine.registerTemplate(effect("TargetShow2", Art::disc(), {1.0f, 0.95f, 0.7f, 0.8f}, 2.0f, 0.2f, 1.2f, false));
    engine.registerTemplate(effect("TargetHide", Art::ring(), Art::kTarget, 0.8f, 0.7f, 2.4f, false));
    engine.registerTemplate(effect("TargetBomb", Art::disc(), {1.0f, 0.9f, 0.5f, 0.9f}, 0.6f, 0.3f, 1.8f, true));
    engine.registerTemplate(effect("CharacterBomb", Art::disc(), Art::kBall, 0.6f, 0.4f, 2.0f, true));
}

}  // namespace Scenes
