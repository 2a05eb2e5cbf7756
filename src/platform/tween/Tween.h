// Named motions of objects along a path of points over game time, with a completion message.
// Engine layer: depends on platform/core only; knows nothing of the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

enum class Ease { Linear };

struct TweenOptions {
    std::string name;           // "" for an anonymous tween that nothing replaces or stops by name
    std::vector<Vector3> path;  // world positions, visited in order
    float time = 1.0f;          // game seconds from the first point to the last
    Ease ease = Ease::Linear;
    std::string onComplete;  // message sent once on arrival ("" for none)
    GameObject* onCompleteTarget = nullptr;
};

// Puts `object` on the first point at once, then moves it along straight segments at constant speed, so it
// reaches the last point `time` seconds later; then sends `onComplete` to `onCompleteTarget` (if still
// alive). A tween of the same name, on any object, is stopped first. An empty path is logged and ignored.
void moveAlongPath(GameObject& object, const TweenOptions& options);

// Stops every tween with this name at once, where it is, without a message. Uses the live engine.
void stopTween(std::string_view name);

}  // namespace platform
