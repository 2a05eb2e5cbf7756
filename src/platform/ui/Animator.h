// Named states of key-framed tracks over interface elements: position, scale and alpha of their
// RectTransforms, and whether objects are active. Playing a state restarts it; when a state that does not
// loop reaches its end, the end listeners hear its name.
// Engine layer: depends on platform/core and ui/RectTransform.
//
// The UI system advances every enabled animator once per frame, after the components' frame calls and before
// layout, then delivers the end events of that frame, so a listener may play another state, switch objects or
// destroy the animator.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/Listeners.h"

namespace platform {

class GameObject;

enum class AnimProperty { Position, Scale, Alpha, Active };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Alpha reads value.x; Active is on when value.x > 0.5 and changes at the key, without blending.
struct AnimKey {
    float time = 0.0f;  // seconds from the start of the state
    Vector2 value{0.0f, 0.0f};
};

struct AnimTrack {
    std::string target = {};  // child path below the animator's object ("Stars/Star1"); empty: that object
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys = {};  // in time order, at least one
    Ease ease = Ease::Linear;        // between each pair of keys
};

struct AnimState {
    std::string name = {};
    std::vector<AnimTrack> tracks = {};
    bool loop = false;
    float duration = 0.0f;  // 0: the time of the last key of any track
};

struct AnimatorDef {
    std::vector<AnimState> states = {};
    std::string initial = {};  // played when the animator first runs; empty: none
};

// The eased fraction 0..1 for a linear fraction t in 0..1.
float ease(Ease curve, float t);

class Animator : public Component {
public:
    using EndListener = std::function<void(std::string_view state)>;

    // Asserts on states without a name or tracks without keys, keys out of order and unknown initial states.
    explicit Animator(AnimatorDef def);

    // Starts `state` from its beginning, applying its first frame now. Asserts on an unknown name.
    void play(std::string_view state);
    // Leaves every property where it is.
    void stop();
    bool has(std::string_view state) const;
    bool playing() const { return current_ != nullptr; }
    // The playing state's name, or empty.
    std::string_view currentState() const;
    float stateTime() const { return time_; }

    int addEndListener(EndListener listener);
    void removeEndListener(int id);

    // Called by the UI system; moves the state on by `seconds` and queues its end.
    void advance(float seconds);
    // Called by the UI system after every animator advanced.
    void deliverEnd();

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void apply(float time);
    void apply(float time, const AnimState* state);
    GameObject* resolve(const std::string& path) const;
    const AnimState* find(std::string_view name) const;

    AnimatorDef def_;
    const AnimState* current_ = nullptr;
    float duration_ = 0.0f;
    float time_ = 0.0f;
    std::string ended_;  // a state that ended this frame, for deliverEnd
    Listeners<std::string_view> listeners_;
};

}  // namespace platform
