/*
 * Plays keyframed states on the animator's object and its descendants. play() picks a state and
 * applies its first values; advance() then moves the time on and writes each track's sampled value
 * to its target. When a state runs out, advance() only notes its name, and listeners hear of it at
 * the next deliverEnd(). The current state is a pointer into def_, so the states there must stay
 * in place.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

// lastKey() and sample() rely on these rules: they take a track's first and last key unasked and
// expect times that never go back. Equal times are allowed.
void check(const AnimatorDef& def) {
    for (const AnimState& state : def.states) {
        assert(!state.name.empty() && "an animator state needs a name");
        assert(state.duration >= 0.0f && "a state's duration must not be negative");
        for (const AnimTrack& track : state.tracks) {
            assert(!track.keys.empty() && "an animation track needs a key");
            assert(std::is_sorted(track.keys.begin(), track.keys.end(),
                                  [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; }) &&
                   "animation keys must be in time order");
            (void)track;
        }
    }
    assert((def.initial.empty() || std::any_of(def.states.begin(), def.states.end(),
                                               [&](const AnimState& s) { return s.name == def.initial; })) &&
           "unknown initial animator state");
    (void)def;
}

float lastKey(const AnimState& state) {
    float last = 0.0f;
    for (const AnimTrack& track : state.tracks) last = std::max(last, track.keys.back().time);
    return last;
}

Vector2 sample(const AnimTrack& track, float time) {
    const std::vector<AnimKey>& keys = track.keys;
    if (time <= keys.front().time) return keys.front().value;
    // The first key later than the time ends the segment, so the division below is by more than
    // zero. Keys at equal times make a jump: with keys at 0, 1 and 1, time 1 gives the last one's
    // value.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time >= keys[i].time) continue;
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        if (track.property == AnimProperty::Active) return a.value;
        const float t = ease(track.ease, (time - a.time) / (b.time - a.time));
        return {lerp(a.value.x, b.value.x, t), lerp(a.value.y, b.value.y, t)};
    }
    return keys.back().value;
}

}  // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            // Overshoots by about 10% before settling: a pop for dialogs and stars.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            // u runs from -1 to 0, so the curve starts at 1 - c3 + c1 = 0, which is why c3 is c1 +
            // 1, and ends at exactly 1.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

Animator::Animator(AnimatorDef def) : def_(std::move(def)) { check(def_); }

const AnimState* Animator::find(std::string_view name) const {
    for (const AnimState& state : def_.states)
        if (state.name == name) return &state;
    return nullptr;
}

bool Animator::has(std::string_view state) const { return find(state) != nullptr; }

std::string_view Animator::currentState() const {
    return current_ ? std::string_view(current_->name) : std::string_view();
}

void Animator::play(std::string_view state) {
    const AnimState* found = find(state);
    if (!found) {
        log::error("UI", gameObject().name() + ": no animator state \"" + std::string(state) + "\"");
        return;
    }
    current_ = found;
    // Without a duration of its own a state lasts until its latest key: tracks ending at 0.3 and
    // 0.5 give 0.5.
    duration_ = found->duration > 0.0f ? found->duration : lastKey(*found);
    time_ = 0.0f;
    apply(0.0f);
}

// Targets keep the values last applied, and no end is noted for the state cut short.
void Animator::stop() { current_ = nullptr; }

int Animator::addEndListener(EndListener listener) { return listeners_.add(std::move(listener)); }

void Animator::removeEndListener(int id) { listeners_.remove(id); }

void Animator::advance(float seconds) {
    if (!current_) return;
    time_ += seconds;
    // The excess carries over: with duration 0.5, time 0.6 continues at 0.1. A looping state of
    // zero length ends like any other, as fmod by 0 gives NaN.
    if (current_->loop && duration_ > 0.0f) {
        time_ = std::fmod(time_, duration_);
        apply(time_);
        return;
    }
    if (time_ < duration_) {
        apply(time_);
        return;
    }
    time_ = duration_;
    const AnimState* ended = current_;
    current_ = nullptr;
    ended_ = ended->name;
    // Last: an active track may switch this very object off.
    apply(duration_, ended);
}

void Animator::deliverEnd() {
    if (ended_.empty()) return;
    // Taken out before the call, so an end is delivered once and the listeners' text stays valid
    // if one of them plays another state.
    const std::string state = std::move(ended_);
    ended_.clear();
    listeners_.call(lifeToken(), std::string_view(state));
}

void Animator::apply(float time) { apply(time, current_); }

// The state is passed in because advance() has already cleared current_ when it applies the final
// values.
void Animator::apply(float time, const AnimState* state) {
    if (!state) return;
    for (const AnimTrack& track : state->tracks) {
        GameObject* target = resolve(track.target);
        if (!target) continue;
        const Vector2 v = sample(track, time);
        if (track.property == AnimProperty::Active) {
            target->setActive(v.x > 0.5f);
            continue;
        }
        RectTransform* rect = target->getComponent<RectTransform>();
        if (!rect) continue;
        switch (track.property) {
            case AnimProperty::Position:
                rect->setPosition(v);
                break;
            case AnimProperty::Scale:
                // An overshooting ease can pass zero: OutBack from 1 to 0 dips to about -0.1.
                rect->setScale({std::max(0.0f, v.x), std::max(0.0f, v.y)});
                break;
            case AnimProperty::Alpha:
                rect->setAlpha(v.x);
                break;
            case AnimProperty::Active:
                break;
        }
    }
}

// Walks down one child name per slash; an empty path is the animator's own object. The first live
// child of a name wins, and a missing one gives null, which skips the track.
GameObject* Animator::resolve(const std::string& path) const {
    GameObject* at = &gameObject();
    std::string_view rest = path;
    while (at && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        GameObject* next = nullptr;
        for (GameObject* child : at->children())
            if (!child->destroyed() && child->name() == name) {
                next = child;
                break;
            }
        at = next;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
}

void Animator::start() {
    // A state played before start() is kept rather than replaced by the initial one.
    if (!def_.initial.empty() && !current_) play(def_.initial);
}

void Animator::onEnable() { engine().subsystem<UISystem>().addAnimator(*this); }

void Animator::onDisable() { engine().subsystem<UISystem>().removeAnimator(*this); }

}  // namespace platform
