// Game state that belongs to one engine: the single instances and the values that outlive a scene. Each is
// a static of type EngineOwned<T> whose value lives in the engine's GameState subsystem, made from the
// initial value at its first use there and dropped with the engine, so a new engine starts clean. Main
// thread only. Depends on the engine's core alone.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/core/Subsystem.h"

namespace platform {
class Engine;
}

class GameState : public platform::Subsystem {
public:
    struct Value {
        virtual ~Value() = default;
    };

    // The live engine's state, installed there at first use; null when no engine exists. Installing is
    // not allowed inside a phase, so the scenes install it with the rest of the game (Scenes::registerAll).
    static GameState* live();
    static GameState& of(platform::Engine& engine);

    // The value kept for `key`, or null.
    Value* find(const void* key) const;
    Value& add(const void* key, std::unique_ptr<Value> value);

private:
    std::unordered_map<const void*, std::unique_ptr<Value>> values_;
};

// A static naming one value of the live engine's GameState; reads and writes reach that value. With no
// engine (plain code under test), it is the static's own value.
template <class T>
class EngineOwned {
public:
    EngineOwned() = default;
    // Implicit, so a static reads `static inline EngineOwned<int> retryCount = 0;`.
    EngineOwned(T initial) : initial_(initial), detached_(std::move(initial)) {}
    EngineOwned(const EngineOwned&) = delete;
    EngineOwned& operator=(const EngineOwned&) = delete;

    T& get() const {
        GameState* state = GameState::live();
        if (!state) return detached_;
        if (GameState::Value* held = state->find(this)) return static_cast<Held&>(*held).value;
        return static_cast<Held&>(state->add(this, std::make_unique<Held>(initial_))).value;
    }
    operator T&() const { return get(); }
    EngineOwned& operator=(T value) {
        get() = std::move(value);
        return *this;
    }
    T operator->() const requires std::is_pointer_v<T> { return get(); }
    template <class U>
    bool operator==(const U& other) const {
        return get() == other;
    }
    T& operator++() const requires std::is_arithmetic_v<T> { return ++get(); }
    T operator++(int) const requires std::is_arithmetic_v<T> { return get()++; }
    T& operator--() const requires std::is_arithmetic_v<T> { return --get(); }
    T& operator+=(T step) const requires std::is_arithmetic_v<T> { return get() += step; }

private:
    struct Held final : GameState::Value {
        explicit Held(T v) : value(std::move(v)) {}
        T value;
    };

    T initial_{};
    mutable T detached_{};
};
