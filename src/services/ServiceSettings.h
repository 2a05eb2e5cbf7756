// The services' settings from the packaged config/settings.json: the ad network's identifiers, the house
// network's load delay and fill rate, the privacy-policy link and the consent key's Hash. A missing file or
// field (or a link that is no web address) keeps its default and is named in `problems` ("CONFIG: ..."),
// which Services::install logs, so the game runs on without ads rather than not at all.
// Depends on platform/app (resources) and platform/services.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Resources;
}  // namespace platform

struct ServiceSettings {
    std::string adMobAppID;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string videoAdMobId;
    double loadDelay = 1.5;
    double fillRate = 1.0;
    std::string privacyPolicyUrl;
    std::string consentHash = "#GDPR";
    std::vector<std::string> problems;

    static ServiceSettings read(const platform::Resources& resources);

    // The one key under which the consent choice is stored and the ad requests read it.
    static std::string consentKey(const std::string& hash) { return "PR#1" + hash; }
};

namespace Services {

// Installs the house ad network (timed by game time when headless) and the analytics sink writing
// analytics.jsonl in the data folder, unless the engine has them. Outside the frame's phases.
void install(platform::Engine& engine);

}  // namespace Services
