/*
 * Each call resolves the current engine's preference store through store() and forwards key and
 * value to it, so no state is kept here.
 */
#include "progress/CustomPrefs.h"

#include <cassert>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Looked up afresh on every call, so no reference outlives an engine that is replaced. A live
// engine is a precondition; the assert checks it only in builds that keep asserts.
platform::PreferenceStore& store() {
    platform::Engine* engine = platform::Engine::current();
    assert(engine && "CustomPrefs used without a live engine");
    return engine->prefs();
}

}  // namespace

void CustomPrefs::SetInt(const std::string& key, int value) { store().setInt(key, value); }

int CustomPrefs::GetInt(const std::string& key, int defaultValue) {
    return store().getInt(key, defaultValue);
}

void CustomPrefs::SetFloat(const std::string& key, float value) { store().setFloat(key, value); }

float CustomPrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}

void CustomPrefs::SetString(const std::string& key, std::string value) {
    // The string was taken by value, so it can be moved on without another copy.
    store().setString(key, std::move(value));
}

std::string CustomPrefs::GetString(const std::string& key, std::string defaultValue) {
    return store().getString(key, std::move(defaultValue));
}

void CustomPrefs::DeleteAll() { store().deleteAll(); }

void CustomPrefs::DeleteKey(const std::string& key) { store().deleteKey(key); }
