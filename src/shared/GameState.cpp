/*
 * Finds or creates the one value store of an engine, which maps a static's address to the value it
 * owns there.
 */
#include "shared/GameState.h"

#include "platform/core/Engine.h"

GameState* GameState::live() {
    platform::Engine* engine = platform::Engine::current();
    return engine ? &of(*engine) : nullptr;
}

GameState& GameState::of(platform::Engine& engine) {
    if (GameState* state = engine.findSubsystem<GameState>()) return *state;
    return *engine.setSubsystem(std::make_unique<GameState>());
}

GameState::Value* GameState::find(const void* key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second.get();
}

// Adding under a key already in use destroys the former value, so references to that one dangle.
GameState::Value& GameState::add(const void* key, std::unique_ptr<Value> value) {
    return *(values_[key] = std::move(value));
}
