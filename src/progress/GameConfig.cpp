/*
 * Answers two lookups: the store link, built from a packaged setting and the app identifier, and
 * the stars a chapter needs. The setting is read and parsed afresh on each link request, and each
 * way it can fail logs its own line before the link comes back empty.
 */
#include "progress/GameConfig.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "progress/Log.h"

namespace {

constexpr std::array<int, 10> kChapterStars{0, 18, 38, 58, 78, 98, 128, 158, 188, 218};

std::optional<std::string> appStoreUrlPrefix(const platform::Resources& resources) {
    const std::optional<std::string> text = resources.readText("config/settings", {".json"});
    if (!text) {
        Log::e("CONFIG", "config/settings.json: missing");
        return std::nullopt;
    }
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (settings.is_discarded()) {
        Log::e("CONFIG", "config/settings.json: not valid JSON");
        return std::nullopt;
    }
    // JSON that parses but is no object also ends here, since find() then returns end().
    const auto prefix = settings.find("appStoreUrlPrefix");
    if (prefix == settings.end() || !prefix->is_string()) {
        Log::e("CONFIG", "config/settings.json: appStoreUrlPrefix: missing or not text");
        return std::nullopt;
    }
    std::string link = prefix->get<std::string>();
    // A null reason means the link is accepted.
    if (const char* reason = platform::Application::linkRefusal(link)) {
        Log::e("CONFIG", std::string("config/settings.json: appStoreUrlPrefix: ") + reason);
        return std::nullopt;
    }
    return link;
}

}  // namespace

std::string GameConfig::GAME_APPSTORE_URL(platform::Engine& engine) {
    const std::optional<std::string> prefix = appStoreUrlPrefix(engine.resources());
    if (!prefix) return {};
    return *prefix + engine.app().identifier();
}

int GameConfig::chapterStarRequirement(int chapter) {
    if (chapter < 2 || chapter > static_cast<int>(kChapterStars.size())) return 0;
    // The table starts at chapter 1, so chapter 7 reads entry 6, which is 128.
    return kChapterStars[static_cast<std::size_t>(chapter - 1)];
}
