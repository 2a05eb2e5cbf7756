/*
 * Passes the ad objects' load and show calls on to the network, which owns the state changes and
 * the queueing.
 */
#include "platform/services/AdUnits.h"

#include "platform/services/HouseAdNetwork.h"

namespace platform::ads {

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    return "ad";
}

// shared_from_this throws unless a shared_ptr already owns the unit, as the network's create
// methods arrange.
void AdUnit::requestLoad(const std::string& unitId, const AdRequest& request) {
    network_.load(shared_from_this(), unitId, request);
}

bool AdUnit::requestShow() { return network_.show(shared_from_this()); }

BannerView::BannerView(HouseAdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(network, AdKind::Banner), unitId_(std::move(unitId)), size_(size), position_(position) {}

// The wish is recorded before the network is asked, so a load completing meanwhile still finds it
// and presents the banner.
void BannerView::show() {
    wantsShow_ = true;
    network_.bannerWanted(std::static_pointer_cast<BannerView>(shared_from_this()));
}

InterstitialAd::InterstitialAd(HouseAdNetwork& network, std::string unitId)
    : AdUnit(network, AdKind::Interstitial), unitId_(std::move(unitId)) {}

}  // namespace platform::ads
