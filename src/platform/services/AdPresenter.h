// What puts house ads on the screen: the game's own screens, built by the game. The network calls it on
// the main thread only, from its frame phase; the presenter reports back through the network.
// Engine layer: depends on nothing.
#pragma once

#include "platform/services/AdUnits.h"

namespace platform::ads {

struct Presentation {
    int token = 0;      // what the presenter reports back with
    AdKind kind = AdKind::Interstitial;
    int creative = 0;   // which house ad, counting fills from 0; the presenter picks its content by it
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // A full-screen ad (interstitial or rewarded video). The presenter calls the network's
    // presentationRewarded (rewarded videos played to the end) and presentationClosed when it is dismissed.
    virtual void presentFullScreen(const Presentation& presentation) = 0;
    // The banner strip, replacing any banner shown before.
    virtual void presentBanner(const Presentation& presentation, AdSize size, AdPosition position) = 0;
};

}  // namespace platform::ads
