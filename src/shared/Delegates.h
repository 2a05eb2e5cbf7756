// The game's two callback types. Multicast: a value may hold several targets, invoked in the order
// they were combined (the game always assigns one).
#pragma once

#include <functional>
#include <utility>
#include <vector>

class Delegates {
public:
    template <class... Args>
    class Multicast {
    public:
        Multicast() = default;
        template <class F>
        requires std::is_invocable_v<F, Args...> Multicast(
            F f) {  // NOLINT: assignment from a single target is the common use
            targets_.emplace_back(std::move(f));
        }

        Multicast& operator+=(std::function<void(Args...)> f) {
            targets_.push_back(std::move(f));
            return *this;
        }
        explicit operator bool() const { return !targets_.empty(); }
        void operator()(Args... args) const {
            for (const auto& target : targets_) target(args...);
        }

    private:
        std::vector<std::function<void(Args...)>> targets_;
    };

    using CommonCallBack = Multicast<>;
    template <class T>
    using CallBackWith1Params = Multicast<T>;
};
