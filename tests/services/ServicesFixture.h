// The play scene with the real services: the house ad network on game time, its screens, the ads manager
// and the analytics sink, over the small fixture levels of the play screen's checks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/UITree.h"
#include "services/AdsManager.h"
#include "services/HouseAdScreens.h"
#include "ui/PlayScreenFixture.h"

namespace services_test {

using platform::ads::AdKind;
using platform::ads::HouseAdNetwork;
using platform::ads::LoggedRequest;

class Services : public play_screen_test::PlayScreen {
protected:
    HouseAdNetwork& network() { return harness->engine().subsystem<HouseAdNetwork>(); }
    AdsManager& ads() { return *AdsManager::Instance(); }
    HouseAdScreens& screens() { return *harness->engine().findObjectOfType<HouseAdScreens>(true); }

    std::vector<LoggedRequest> requestsOf(AdKind kind) {
        std::vector<LoggedRequest> found;
        for (const LoggedRequest& r : network().requests())
            if (r.kind == kind) found.push_back(r);
        return found;
    }
    int infoCount(const std::string& line) {
        return static_cast<int>(std::ranges::count(harness->infos(), line));
    }
    bool interstitialLoads() {
        return harness->stepUntil([this] { return ads().interstitial()->isLoaded(); }, 600);
    }
    // True when a button bound to `handler` is on screen.
    bool showsButton(const std::string& handler) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.handler == handler) return true;
        return false;
    }
};

}  // namespace services_test
