/*
 * Subtracts UIdown, 27 by default, from the y position; without IS_IPHONEX the bar stays put.
 */
#include "ui/ReturnBarAdjuster.h"

#include "platform/core/GameObject.h"
#include "progress/GlobalConfig.h"

void ReturnBarAdjuster::start() {
    if (!GlobalConfig::IS_IPHONEX) return;
    platform::Transform& t = transform();
    t.setPosition(t.position() - platform::Vector3{0.0f, static_cast<float>(UIdown), 0.0f});
}
