// Routines: step-wise work that the frame loop resumes after a wait (game-time seconds, end of frame).
// Engine layer: knows nothing of the game.
#pragma once

#include <stdexcept>

namespace platform {

// What a routine waits for before its next resume.
struct WaitInstruction {
    enum class Kind { NextFrame, Seconds, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;  // game time, for Kind::Seconds

    static WaitInstruction forSeconds(double s) { return {Kind::Seconds, s}; }
    static WaitInstruction endOfFrame() { return {Kind::EndOfFrame, 0.0}; }
};

// Raised by operations a routine does not offer (reset).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Routine {
public:
    virtual ~Routine() = default;
    // Advances the routine; false once it has finished. The engine calls it on the main thread only:
    // first from Component::startRoutine, then each time the current wait is over.
    virtual bool moveNext() = 0;
    // The wait to honour before the next resume; null means the next frame.
    virtual const WaitInstruction* current() const = 0;
    virtual void reset() { throw NotSupportedError("routine reset is not supported"); }
    virtual void dispose() {}
};

}  // namespace platform
