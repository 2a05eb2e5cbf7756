/*
 * Turns SDL events, scripted calls and replayed recordings into one stable input state per frame.
 * Mouse, touch and key events from these sources pass through the same queue; wheel steps are only
 * summed. Once per frame beginFrame clears the last frame's edges, drains the queue in order and
 * derives touch phases and deltas, so the getters return the same values until the next frame. A
 * touch event that cannot share a frame with an earlier one stays queued. Recording hooks in where
 * events are applied, so replayed events are recorded like live ones.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// SDL's key name, with "Ctrl+" (and "Shift+" under Ctrl) before it while Ctrl or the command key is held:
// "Ctrl+Z", "Ctrl+Shift+Z". Without Ctrl a key keeps its plain name, as typing and the game's keys use it.
std::string chordName(const SDL_Keysym& key) {
    const std::string name = SDL_GetKeyName(key.sym);
    // A key without a name stays empty even with Ctrl held, so scriptKey can drop it instead of
    // queueing a bare "Ctrl+".
    if (name.empty() || !(key.mod & (KMOD_CTRL | KMOD_GUI))) return name;
    return std::string("Ctrl+") + ((key.mod & KMOD_SHIFT) ? "Shift+" : "") + name;
}

// Our button numbers from SDL's; -1 for buttons the game does not read.
int buttonFromSdl(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool isEnd(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The button becomes an index into held_, down_ and up_, so callers must pass 0 to 2.
void checkButton(int button) {
    assert(button >= 0 && button < Input::kButtonCount && "mouse button must be 0, 1 or 2");
    (void)button;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

void Input::onInstalled(Engine& engine) {
    engine.addPhaseCall(Phase::Input, *this, [this] { beginFrame(); });
}

// --- Feeding ----------------------------------------------------------------------------------

void Input::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = buttonFromSdl(event.button.button);
            // Dropped before queueing, because applyMouse indexes its arrays with the button.
            if (button < 0) return;
            const Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            queue_.push_back({kind, button, 0, TouchPhase::Began, toScreen(event.button.x, event.button.y)});
            return;
        }
        case SDL_MOUSEMOTION:
            scriptMouseMove(toScreen(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its steps with the opposite sign; multiplying by -1 undoes
            // that, so -1.5 becomes 1.5 and up stays positive.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            scriptMouseWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
            scriptTouch(fingerIdFor(event.tfinger.fingerId, true), TouchPhase::Began,
                        fingerToScreen(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = fingerIdFor(event.tfinger.fingerId, false);
            // A finger with no known press has no small id, and -1 would break scriptTouch's
            // precondition.
            if (id < 0) return;
            const bool up = event.type == SDL_FINGERUP;
            scriptTouch(id, up ? TouchPhase::Ended : TouchPhase::Moved,
                        fingerToScreen(event.tfinger.x, event.tfinger.y));
            // Only after the end event is queued: that entry keeps the small id reserved once the
            // mapping is gone.
            if (up) releaseFinger(event.tfinger.fingerId);
            return;
        }
        case SDL_KEYDOWN:
            if (!event.key.repeat) scriptKey(chordName(event.key.keysym));
            return;
        default:
            return;
    }
}

void Input::scriptKey(std::string_view name) {
    if (name.empty()) return;
    Pending pending;
    pending.kind = Kind::Key;
    // Copies the text, so the caller's view need not outlive this call; queueReplayed relies on it
    // when it pops the event straight afterwards.
    pending.key = name;
    queue_.push_back(std::move(pending));
}

void Input::scriptMouseDown(int button, Vector2 screen) {
    checkButton(button);
    queue_.push_back({Kind::MouseDown, button, 0, TouchPhase::Began, screen});
}

void Input::scriptMouseMove(Vector2 screen) {
    queue_.push_back({Kind::MouseMove, 0, 0, TouchPhase::Began, screen});
}

void Input::scriptMouseUp(int button, Vector2 screen) {
    checkButton(button);
    queue_.push_back({Kind::MouseUp, button, 0, TouchPhase::Began, screen});
}

// Bypasses the queue, so wheel steps have no order relative to the other events of the frame.
void Input::scriptMouseWheel(Vector2 steps) { pendingWheel_ += steps; }

void Input::scriptTouch(int fingerId, TouchPhase phase, Vector2 screen) {
    assert(fingerId >= 0 && "finger ids are 0 or more");
    queue_.push_back({Kind::Touch, 0, fingerId, phase, screen});
}

Vector2 Input::toScreen(int sdlX, int sdlY) const {
    // The -1 keeps both edges on screen: with height 600, row 0 becomes 599 and row 599 becomes 0.
    return {static_cast<float>(sdlX), static_cast<float>(engine_.screenHeight() - 1 - sdlY)};
}

// SDL gives fingers in 0..1 of the window; clamp to the last pixel as SDL does for its synthesised mouse.
Vector2 Input::fingerToScreen(float x, float y) const {
    const float w = static_cast<float>(engine_.screenWidth());
    const float h = static_cast<float>(engine_.screenHeight());
    // At width 800 an x of 1.0 gives 800, one past the last pixel, and is clamped to 799.
    const float sx = std::clamp(x * w, 0.0f, w - 1.0f);
    const float sy = std::clamp(y * h, 0.0f, h - 1.0f);
    return {sx, h - 1.0f - sy};
}

// SDL finger ids are arbitrary 64-bit values; the game expects small ids, the lowest free one per new finger.
int Input::fingerIdFor(std::int64_t sdlFinger, bool allocate) {
    for (const auto& [sdl, id] : sdlFingers_)
        if (sdl == sdlFinger) return id;
    if (!allocate) return -1;
    // An id stays taken while a touch or a queued event still uses it, even if SDL's finger is
    // already released. If finger 0 lifts and another lands before the next beginFrame, the new
    // one gets 1; reusing 0 would mix two presses in one touch.
    auto inUse = [this](int id) {
        return std::ranges::any_of(sdlFingers_, [id](const auto& m) { return m.second == id; }) ||
               std::ranges::any_of(touches_, [id](const TouchState& t) { return t.touch.fingerId == id; }) ||
               std::ranges::any_of(
                   queue_, [id](const Pending& p) { return p.kind == Kind::Touch && p.fingerId == id; });
    };
    int id = 0;
    while (inUse(id)) ++id;
    sdlFingers_.emplace_back(sdlFinger, id);
    return id;
}

void Input::releaseFinger(std::int64_t sdlFinger) {
    std::erase_if(sdlFingers_, [sdlFinger](const auto& m) { return m.first == sdlFinger; });
}

// --- Frame ------------------------------------------------------------------------------------

void Input::beginFrame() {
    // Comes first so that replayed events due now are applied in this same frame, after the live
    // events already queued.
    queueReplayed();
    // Only the edges are cleared; held_ carries over until a release is applied.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    wheel_ = pendingWheel_;
    pendingWheel_ = {};
    keys_.clear();
    // Ended touches were visible for the whole last frame. They must go before the queue is
    // drained, so that a new press with the same id gets a fresh entry at the back.
    std::erase_if(touches_, [](const TouchState& t) { return isEnd(t.touch.phase); });
    for (TouchState& t : touches_) {
        // Baseline for this frame's delta, taken before any event moves the touch.
        t.previous = t.touch.position;
        t.transitioned = false;
    }

    std::vector<Pending> waiting;
    std::vector<int> waitingFingers;
    for (const Pending& e : queue_) {
        if (e.kind == Kind::Key) {
            keys_.push_back(e.key);
            // Stamped with the pointer position as of this point in the queue, since earlier moves
            // have already been applied.
            record(PointerEventType::Key, mousePosition_, e.key);
            continue;
        }
        if (e.kind != Kind::Touch) {
            applyMouse(e);
            continue;
        }
        // Once one event of a finger waits, its later ones must wait too, or a move could overtake
        // the end before it. Began, Moved, Ended in one frame: the first two apply and Ended
        // waits, so the touch shows Began now and Ended next frame.
        const bool alreadyWaiting = std::ranges::find(waitingFingers, e.fingerId) != waitingFingers.end();
        if (!alreadyWaiting && applyTouch(e)) continue;
        waiting.push_back(e);
        waitingFingers.push_back(e.fingerId);
    }
    // Waiting events go ahead of anything queued later, which keeps each finger's order.
    queue_ = std::move(waiting);

    for (TouchState& t : touches_) {
        const bool began = t.touch.phase == TouchPhase::Began;
        t.touch.deltaPosition = began ? Vector2() : t.touch.position - t.previous;
        // A touch that began or ended this frame keeps that phase; the others, including one that
        // began last frame, become Stationary or Moved by comparing positions.
        if (t.transitioned) continue;
        t.touch.phase = t.touch.position == t.previous ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::queueReplayed() {
    const long frame = engine_.time().frameCount;
    // Stops at the first event of a later frame, so the recording must be in frame order. Events
    // from skipped frames are caught up here.
    while (!replay_.empty() && replay_.front().frame <= frame) {
        const PointerEvent& e = replay_.front();
        if (e.type == PointerEventType::Key) {
            scriptKey(e.key);
            replay_.pop_front();
            continue;
        }
        const Kind kind = e.type == PointerEventType::Down ? Kind::MouseDown
                          : e.type == PointerEventType::Up ? Kind::MouseUp
                                                           : Kind::MouseMove;
        queue_.push_back({kind, 0, 0, TouchPhase::Began, e.position});
        replay_.pop_front();
    }
}

// Other buttons are recorded as moves: a replay keeps the pointer where they left it.
void Input::applyMouse(const Pending& e) {
    mousePosition_ = e.position;
    switch (e.kind) {
        case Kind::MouseDown:
            // The edge needs a real change: a second press while held raises no new down, and a
            // release without a press raises no up. Press and release in one frame leave both
            // edges set and held_ false.
            if (!held_[e.button]) down_[e.button] = true;
            held_[e.button] = true;
            record(e.button == 0 ? PointerEventType::Down : PointerEventType::Move, e.position);
            return;
        case Kind::MouseUp:
            if (held_[e.button]) up_[e.button] = true;
            held_[e.button] = false;
            record(e.button == 0 ? PointerEventType::Up : PointerEventType::Move, e.position);
            return;
        case Kind::MouseMove:
            record(PointerEventType::Move, e.position);
            return;
        case Kind::Touch:
        case Kind::Key:
            return;
    }
}

bool Input::applyTouch(const Pending& e) {
    TouchState* t = findTouch(e.fingerId);
    if (e.phase == TouchPhase::Began) {
        // The finger already began or ended this frame; overwriting it would hide that from the
        // game.
        if (t && t->transitioned) return false;
        if (!t) t = &touches_.emplace_back();
        // Also restarts a touch that is still down when a second Began arrives, keeping its place
        // in the list.
        t->touch = {e.fingerId, e.position, {}, TouchPhase::Began};
        t->previous = e.position;
        t->transitioned = true;
        return true;
    }
    if (!t) return true;  // nothing to move or end: a finger we never saw go down
    if (isEnd(e.phase)) {
        // Covers a press from this frame, whose Began must be seen first. A repeated end waits as
        // well, and is discarded next frame when the touch is gone.
        if (t->transitioned) return false;
        t->touch.phase = e.phase;
        t->transitioned = true;
    } else if (isEnd(t->touch.phase)) {
        return true;  // moves after the end are meaningless
    }
    // Reached by moves and ends alike, so a lift also updates the position. Several moves in one
    // frame collapse into the last one.
    t->touch.position = e.position;
    return true;
}

Input::TouchState* Input::findTouch(int fingerId) {
    for (TouchState& t : touches_)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// --- State ------------------------------------------------------------------------------------

bool Input::getMouseButtonDown(int button) const {
    checkButton(button);
    return down_[button];
}

bool Input::getMouseButton(int button) const {
    checkButton(button);
    return held_[button];
}

bool Input::getMouseButtonUp(int button) const {
    checkButton(button);
    return up_[button];
}

const Touch& Input::getTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    return touches_[static_cast<std::size_t>(index)].touch;
}

// --- Recording and replay ---------------------------------------------------------------------

void Input::startRecording() { recording_.emplace(engine_.screenWidth(), engine_.screenHeight()); }

void Input::record(PointerEventType type, Vector2 position, std::string key) {
    if (!recording_) return;
    recording_->add({engine_.time().frameCount, type, position, std::move(key)});
}

void Input::replay(const InputRecording& recording) {
    const int w = engine_.screenWidth();
    const int h = engine_.screenHeight();
    // Held as a local copy because scaledTo returns a temporary, which must outlive the copying of
    // its events below.
    const InputRecording scaled =
        recording.screenWidth() == w && recording.screenHeight() == h ? recording : recording.scaledTo(w, h);
    replay_.assign(scaled.events().begin(), scaled.events().end());
}

}  // namespace platform
