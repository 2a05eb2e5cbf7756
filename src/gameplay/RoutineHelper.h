// Runs a callback once, a number of seconds of game time later, as a routine hosted by a component:
// destroying the host drops the callback.
#pragma once

#include <memory>
#include <utility>

#include "shared/Delegates.h"
#include "platform/core/Routine.h"

class RoutineHelper {
public:
    // Two resumes: the first publishes the wait, the second invokes the callback.
    template <class Invoke>
    class DelayRoutine : public platform::Routine {
    public:
        DelayRoutine(float time, Invoke invoke) : time_(time), invoke_(std::move(invoke)) {}

        bool moveNext() override {
            switch (step_) {
                case 0:
                    step_ = -1;
                    wait_ = platform::WaitInstruction::forSeconds(time_);
                    current_ = &wait_;
                    if (!disposing_) step_ = 1;
                    return true;
                case 1:
                    step_ = -1;
                    invoke_();
                    return false;
                default:
                    return false;
            }
        }
        const platform::WaitInstruction* current() const override { return current_; }
        void dispose() override {
            disposing_ = true;
            step_ = -1;
        }
        int step() const { return step_; }

    private:
        float time_;
        Invoke invoke_;
        platform::WaitInstruction wait_;
        const platform::WaitInstruction* current_ = nullptr;
        bool disposing_ = false;
        int step_ = 0;  // 0 not started, 1 waiting, -1 finished
    };

    static std::unique_ptr<platform::Routine> StartRoutineDelay(float time,
                                                                Delegates::CommonCallBack method) {
        auto invoke = [method = std::move(method)] { method(); };
        return std::make_unique<DelayRoutine<decltype(invoke)>>(time, std::move(invoke));
    }

    // The argument is captured now, not when the callback runs.
    template <class T>
    static std::unique_ptr<platform::Routine> StartRoutineDelay(float time,
                                                                Delegates::CallBackWith1Params<T> method,
                                                                T t) {
        auto invoke = [method = std::move(method), t = std::move(t)] { method(t); };
        return std::make_unique<DelayRoutine<decltype(invoke)>>(time, std::move(invoke));
    }
};
