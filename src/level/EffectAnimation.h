// A short visual effect: the object's sprite changes size and, when `fadeOut`, fades out over its lifetime;
// then the object stays until its owner removes it, or removes itself when `destroyAtEnd`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class EffectAnimation : public platform::Component {
public:
    float lifetime = 0.6f;
    float startScale = 0.6f;
    float endScale = 1.6f;
    bool destroyAtEnd = false;
    bool fadeOut = true;

protected:
    void start() override;
    void update() override;

private:
    float age_ = 0.0f;
    platform::Color base_;
};
