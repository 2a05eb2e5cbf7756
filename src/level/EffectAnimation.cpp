/*
 * Each frame adds to an age, turns it into a fraction clamped at 1 and derives scale and alpha
 * from that; the alpha starts from the colour captured at start, so the fade does not compound.
 */
#include "level/EffectAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

void EffectAnimation::start() {
    if (auto* sprite = gameObject().getComponent<platform::SpriteRenderer>()) base_ = sprite->color();
}

void EffectAnimation::update() {
    age_ += engine().time().deltaTime;
    const float t = std::min(age_ / lifetime, 1.0f);
    const float s = platform::lerp(startScale, endScale, t);
    transform().setLocalScale({s, s, 1.0f});
    if (auto* sprite = gameObject().getComponent<platform::SpriteRenderer>(); sprite && fadeOut)
        sprite->setColor({base_.r, base_.g, base_.b, base_.a * (1.0f - t)});
    if (t >= 1.0f && destroyAtEnd) engine().destroy(gameObject());
}
