// The goal: reports the character's trigger contact to the game controller.
#pragma once

#include <string>

#include "platform/core/Component.h"

class Target : public platform::Component {
public:
    std::string targetTagName;

protected:
    void awake() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
};
