/*
 * Moves an object along its paths by working out each position afresh from the elapsed game time,
 * so no stepping error builds up. Starting a tween measures its path once, and each update turns
 * time into a fraction, the fraction into a point, and drops the tweens that have arrived. Tweens
 * running together on one object all set its position, so the one started last wins.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// Game time is a sum of float steps; this lets a tween of 1 s end on frame 60 of 1/60 s.
constexpr double kTimeEpsilon = 1e-6;

float segmentLength(Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void TweenRunner::start(const TweenOptions& options) {
    assert(!options.path.empty() && "a tween needs at least one point");
    // The running lengths start at 0 for the first point: points at x = 0, 3 and 7 give {0, 3, 7}.
    Running tween{options, options.onCompleteTarget, {0.0f}, engine().time().time};
    for (std::size_t i = 1; i < options.path.size(); ++i)
        tween.distances.push_back(tween.distances.back() +
                                  segmentLength(options.path[i - 1], options.path[i]));
    if (!options.name.empty()) stop(options.name);
    transform().setPosition(options.path.front());
    running_.push_back(std::move(tween));
}

bool TweenRunner::stop(std::string_view name) {
    return std::erase_if(running_, [name](const Running& t) { return t.options.name == name; }) > 0;
}

bool TweenRunner::isRunning(std::string_view name) const {
    return std::ranges::any_of(running_, [name](const Running& t) { return t.options.name == name; });
}

Vector3 TweenRunner::pointAt(const Running& tween, float fraction) {
    const auto& path = tween.options.path;
    const float total = tween.distances.back();
    // Covers a single point or a path without length, which would leave nothing to interpolate.
    if (total <= 0.0f || fraction >= 1.0f) return path.back();
    const float along = fraction * total;
    // Finds the first point beyond the distance. With {0, 3, 7} and fraction 0.5, 3.5 lies before
    // index 2, so t is 0.5 / 4 = 0.125. Repeated points are skipped.
    const auto next = std::upper_bound(tween.distances.begin(), tween.distances.end(), along);
    const std::size_t i = static_cast<std::size_t>(next - tween.distances.begin());
    if (i >= path.size()) return path.back();
    const float length = tween.distances[i] - tween.distances[i - 1];
    const float t = length > 0.0f ? (along - tween.distances[i - 1]) / length : 1.0f;
    return path[i - 1] + (path[i] - path[i - 1]) * t;
}

void TweenRunner::update() {
    const double now = engine().time().time;
    std::vector<std::pair<std::string, Handle<GameObject>>> completed;
    auto done = [now](const Running& t) { return now - t.startTime + kTimeEpsilon >= t.options.time; };
    for (const Running& tween : running_) {
        // A time of zero or less is done at once, so it never reaches the division.
        const float fraction =
            done(tween) ? 1.0f : static_cast<float>((now - tween.startTime) / tween.options.time);
        transform().setPosition(pointAt(tween, fraction));
        // Copied out because the erase below destroys the tween, and receivers may change running_
        // while messages go out.
        if (done(tween)) completed.emplace_back(tween.options.onComplete, tween.target);
    }
    std::erase_if(running_, done);
    for (const auto& [message, target] : completed)
        if (!message.empty() && target) target->sendMessage(message);
}

}  // namespace platform
