/*
 * Turns the packaged settings file into a plain struct and sets up two engine subsystems from it.
 * Each field reader writes its output only once the value has passed its check, and otherwise
 * appends one line to a shared problem list, so a bad field never disturbs its neighbours. The
 * install step logs that list first, then passes the two numbers to the ad network as it is added.
 */
#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/HouseAdNetwork.h"
#include "progress/Log.h"

namespace {

constexpr const char* kFile = "CONFIG: config/settings.json: ";

// `path` only prefixes the message, as in "ads.appId"; the lookup uses `key` in `j` alone, so
// callers pass the nested object itself. An empty text counts as present and replaces the default.
void readText(const nlohmann::json& j, const char* key, const std::string& path, std::string& out,
              std::vector<std::string>& problems) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    problems.push_back(std::string(kFile) + path + key + ": missing or not text");
}

// A link the game opens: anything but a web address (a script, a local file) is refused at load.
void readLink(const nlohmann::json& j, const char* key, std::string& out,
              std::vector<std::string>& problems) {
    // Read into a local first, so `out` keeps its default until the link has passed the check.
    std::string link;
    readText(j, key, "", link, problems);
    // Empty means either a missing key, which readText has already reported, or an empty text,
    // which passes without a report.
    if (link.empty()) return;
    if (const char* reason = platform::Application::linkRefusal(link)) {
        problems.push_back(std::string(kFile) + key + ": " + reason);
        return;
    }
    out = std::move(link);
}

void readNumber(const nlohmann::json& j, const char* key, double low, double high, double& out,
                std::vector<std::string>& problems) {
    const auto it = j.find(key);
    // Both bounds are allowed, and a value outside them is not clamped: a loadDelaySeconds of 601
    // leaves the default 1.5.
    if (it != j.end() && it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
        out = it->get<double>();
        return;
    }
    problems.push_back(std::string(kFile) + "ads." + key + ": missing or not a number in range");
}

}  // namespace

ServiceSettings ServiceSettings::read(const platform::Resources& resources) {
    ServiceSettings s;
    const std::optional<std::string> text = resources.readText("config/settings", {".json"});
    // With exceptions off, malformed text parses to a discarded value and a missing file gives a
    // null one; neither is an object, so one test below catches both.
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        s.problems.push_back(std::string(kFile) + (text ? "not valid JSON" : "missing"));
        return s;
    }
    // The top-level fields come before the ads section, whose absence returns early, so they are
    // kept even then.
    readLink(j, "privacyPolicyUrl", s.privacyPolicyUrl, s.problems);
    readText(j, "consentHash", "", s.consentHash, s.problems);
    const auto ads = j.find("ads");
    if (ads == j.end() || !ads->is_object()) {
        s.problems.push_back(std::string(kFile) + "ads: missing or not an object");
        return s;
    }
    readText(*ads, "appId", "ads.", s.adMobAppID, s.problems);
    readText(*ads, "bannerUnitId", "ads.", s.bannerUnitId, s.problems);
    readText(*ads, "interstitialUnitId", "ads.", s.interstitialUnitId, s.problems);
    readText(*ads, "rewardedVideoUnitId", "ads.", s.videoAdMobId, s.problems);
    readNumber(*ads, "loadDelaySeconds", 0.0, 600.0, s.loadDelay, s.problems);
    readNumber(*ads, "fillRate", 0.0, 1.0, s.fillRate, s.problems);
    return s;
}

namespace Services {

void install(platform::Engine& engine) {
    const ServiceSettings s = ServiceSettings::read(engine.resources());
    // Once per run: the ads manager and the consent panel read the same file again, quietly.
    for (const std::string& problem : s.problems) Log::e(problem);
    // An existing network keeps the delay and fill rate it was made with; settings read by a later
    // call do not reach it.
    if (!engine.findSubsystem<platform::ads::HouseAdNetwork>())
        engine.addSubsystem<platform::ads::HouseAdNetwork>(platform::ads::HouseAdNetworkDef{
            .loadDelay = s.loadDelay, .fillRate = s.fillRate, .followGameTime = engine.headless()});
    if (!engine.findSubsystem<platform::analytics::AnalyticsSink>())
        engine.addSubsystem<platform::analytics::AnalyticsSink>(
            std::filesystem::path(engine.app().persistentDataPath()) / "analytics.jsonl");
}

}  // namespace Services
