#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/HouseAdNetwork.h"
#include "progress/Log.h"

namespace {

constexpr const char* kFile = "config/settings.json: ";

void readText(const nlohmann::json& j, const char* key, const std::string& path, std::string& out) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) {
        out = it->get<std::string>();
        return;
    }
    Log::e("CONFIG", std::string(kFile) + path + key + ": missing or not text");
}

void readNumber(const nlohmann::json& j, const char* key, double low, double high, double& out) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
        out = it->get<double>();
        return;
    }
    Log::e("CONFIG", std::string(kFile) + "ads." + key + ": missing or not a number in range");
}

}  // namespace

ServiceSettings ServiceSettings::read(const platform::Resources& resources) {
    ServiceSettings s;
    const std::optional<std::string> text = resources.readText("config/settings", {".json"});
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        Log::e("CONFIG", std::string(kFile) + (text ? "not valid JSON" : "missing"));
        return s;
    }
    readText(j, "privacyPolicyUrl", "", s.privacyPolicyUrl);
    readText(j, "consentHash", "", s.consentHash);
    const auto ads = j.find("ads");
    if (ads == j.end() || !ads->is_object()) {
        Log::e("CONFIG", std::string(kFile) + "ads: missing or not an object");
        return s;
    }
    readText(*ads, "appId", "ads.", s.adMobAppID);
    readText(*ads, "bannerUnitId", "ads.", s.bannerUnitId);
    readText(*ads, "interstitialUnitId", "ads.", s.interstitialUnitId);
    readText(*ads, "rewardedVideoUnitId", "ads.", s.videoAdMobId);
    readNumber(*ads, "loadDelaySeconds", 0.0, 600.0, s.loadDelay);
    readNumber(*ads, "fillRate", 0.0, 1.0, s.fillRate);
    return s;
}

namespace Services {

void install(platform::Engine& engine) {
    const ServiceSettings s = ServiceSettings::read(engine.resources());
    if (!engine.findSubsystem<platform::ads::HouseAdNetwork>())
        engine.addSubsystem<platform::ads::HouseAdNetwork>(platform::ads::HouseAdNetworkDef{
            .loadDelay = s.loadDelay, .fillRate = s.fillRate, .followGameTime = engine.headless()});
    if (!engine.findSubsystem<platform::analytics::AnalyticsSink>())
        engine.addSubsystem<platform::analytics::AnalyticsSink>(
            std::filesystem::path(engine.app().persistentDataPath()) / "analytics.jsonl");
}

}  // namespace Services
