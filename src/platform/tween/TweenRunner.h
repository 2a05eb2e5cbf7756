// The component that advances the tweens of its object every frame; added on demand by moveAlongPath.
// Engine layer: depends on platform/core and tween/Tween only.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenRunner : public Component {
public:
    // Starts now (at the engine's current game time) from the first point. The path must not be empty.
    void start(const TweenOptions& options);
    // True when a tween of that name was running here.
    bool stop(std::string_view name);
    bool isRunning(std::string_view name) const;

protected:
    // Runs with the other components' frame calls; sends completion messages after every tween of this
    // object has been moved, so a receiver may start or stop tweens.
    void update() override;

private:
    struct Running {
        TweenOptions options;
        Handle<GameObject> target;     // the completion target may be destroyed before the end
        std::vector<float> distances;  // path length up to each point
        double startTime = 0.0;
    };

    static Vector3 pointAt(const Running& tween, float fraction);

    std::vector<Running> running_;
};

}  // namespace platform
