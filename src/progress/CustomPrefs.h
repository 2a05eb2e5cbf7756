// Static access to the live engine's preference store, each call forwarded unchanged.
// Depends on platform/core/Engine and platform/store only; an engine must exist.
#pragma once

#include <string>

struct CustomPrefs {
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, std::string value);
    static std::string GetString(const std::string& key, std::string defaultValue = "");
    static void DeleteAll();
    static void DeleteKey(const std::string& key);
};
