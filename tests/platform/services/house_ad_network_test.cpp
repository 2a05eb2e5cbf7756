// The house ad network on game time: loads that fill or fail after their delay, events raised on the
// network's own thread and in order, requests logged with their extras, shows handed to the presenter on
// the main thread, and the same fills for the same seed.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HouseAdNetwork.h"
#include "support/CaseName.h"

namespace {

using namespace platform::ads;

// What the handlers saw, in order, and whether each ran on the network's thread.
class Recorder {
public:
    explicit Recorder(HouseAdNetwork& network) : network_(network) {}

    // Args has to match the parameters of the event, and with none given the handler takes none.
    // The name is copied into the handler, while the recorder is held by pointer and must be alive
    // whenever an event fires.
    template <class... Args>
    auto note(std::string name) {
        return [this, name](Args...) { add(name); };
    }
    void attach(AdUnit& unit) {
        unit.onAdLoaded.add(note("loaded"));
        unit.onAdFailedToLoad.add([this](const std::string& message) { add("failed: " + message); });
        unit.onAdOpening.add(note("opening"));
        unit.onAdClosed.add(note("closed"));
    }
    void attach(RewardedVideoAd& video) {
        // The cast selects the AdUnit overload above. Without it the call would pick this same
        // function again and recurse without end.
        attach(static_cast<AdUnit&>(video));
        video.onAdStarted.add(note("started"));
        // The amount is cut to an integer because to_string on a double would give "1.000000", and
        // the tests expect "rewarded 1 hint".
        video.onAdRewarded.add([this](double amount, const std::string& type) {
            add("rewarded " + std::to_string(static_cast<int>(amount)) + " " + type);
        });
    }
    // Returns a copy made under the lock, since the network's thread may add an event while the
    // test compares.
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // This also holds when no event has arrived, so tests compare the events as well.
    bool allOnNetworkThread() const { return offThread_ == 0; }

private:
    void add(std::string event) {
        // Counted before the lock is taken, which is why the counter is atomic.
        if (!network_.onNetworkThread()) ++offThread_;
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    HouseAdNetwork& network_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::atomic<int> offThread_{0};
};

// Records what the network asks to show, and plays the player's part when told to.
struct FakeScreen : AdPresenter {
    std::vector<Presentation> fullScreen;
    std::vector<Presentation> banners;
    // Only stores the request. The test answers later by passing the stored token to
    // presentationRewarded or presentationClosed, and so decides when the player is done.
    void presentFullScreen(const Presentation& p) override { fullScreen.push_back(p); }
    void presentBanner(const Presentation& p, AdSize, AdPosition) override { banners.push_back(p); }
};

AdRequest npa() { return AdRequestBuilder().addExtra("npa", "1").build(); }

TEST(HouseAdNetwork, ALoadCompletesAfterItsDelayOnTheNetworksThread) {
    HouseAdNetwork network({.loadDelay = 1.5});
    Recorder recorder(network);
    auto ad = network.createInterstitial("unit-i");
    recorder.attach(*ad);
    ad->loadAd(npa());
    // The argument is the game time reached, not a step: the load is due at 1.5, so 1.4 is just
    // too early and the next call reaches it exactly. The events are read straight after the call,
    // which relies on due handlers having run by the time advance returns.
    network.advance(1.4);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(recorder.events().empty());
    network.advance(1.5);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(recorder.allOnNetworkThread());
}

// Each forced failure uses up one load, whatever the fill rate. With a rate of 1 and one forced
// failure the two loads give "failed: No fill" and then "loaded".
struct FillCase {
    const char* name;
    double fillRate;
    int forcedFailures;
    std::vector<std::string> events;  // after two loads, one second apart
};

class Fill : public testing::TestWithParam<FillCase> {};

TEST_P(Fill, LoadsFillOrFailAsTheRateAndTheHookSay) {
    HouseAdNetwork network({.loadDelay = 0.5, .fillRate = GetParam().fillRate});
    network.failNextLoads(GetParam().forcedFailures);
    Recorder recorder(network);
    auto ad = network.createInterstitial("unit-i");
    recorder.attach(*ad);
    ad->loadAd(npa());
    // The first load is due at 0.5 and so is over by 1.0. The second starts there, is due at 1.5
    // and is over by 2.0, so the two never overlap.
    network.advance(1.0);
    ad->loadAd(npa());
    network.advance(2.0);
    EXPECT_EQ(recorder.events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    testing::Values(FillCase{"EveryLoadFills", 1.0, 0, {"loaded", "loaded"}},
                    FillCase{"NoLoadFills", 0.0, 0, {"failed: No fill", "failed: No fill"}},
                    FillCase{"OneForcedFailureThenAFill", 1.0, 1, {"failed: No fill", "loaded"}},
                    FillCase{"ForcedFailuresOutlastTheLoads", 1.0, 5, {"failed: No fill", "failed: No fill"}}),
    [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST(HouseAdNetwork, ALoadAlreadyUnderWayIsNotStartedTwice) {
    HouseAdNetwork network({.loadDelay = 1.0});
    Recorder recorder(network);
    auto ad = network.createInterstitial("unit-i");
    recorder.attach(*ad);
    ad->loadAd(npa());
    network.advance(0.5);
    // At 0.5 the first load is still waiting for 1.0. If this call began another one, a second
    // "loaded" would have arrived by 3.0.
    ad->loadAd(npa());
    network.advance(3.0);
    EXPECT_EQ(recorder.events(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(network.requests().size(), 2u) << "both requests are logged";
}

TEST(HouseAdNetwork, RequestsAreLoggedWithTheirExtras) {
    HouseAdNetwork network({});
    // The banner handle is gone after this statement, so the log has to hold its own record of the
    // request. Time is not advanced either: a request is logged when it is made, not when it
    // completes.
    network.createBanner("unit-b", {}, AdPosition::Bottom)->loadAd(npa());
    network.rewardedVideo().loadAd(AdRequest{}, "unit-v");
    const std::vector<LoggedRequest> requests = network.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, AdKind::Banner);
    EXPECT_EQ(requests[0].unitId, "unit-b");
    EXPECT_EQ(requests[0].request.extra("npa"), "1");
    EXPECT_EQ(requests[1].kind, AdKind::RewardedVideo);
    EXPECT_EQ(requests[1].unitId, "unit-v");
    EXPECT_TRUE(requests[1].request.extras.empty());
}

TEST(HouseAdNetwork, ARewardedVideoRunsItsEventsInOrderOnTheNetworksThread) {
    HouseAdNetwork network({.loadDelay = 0.5, .rewardType = "hint"});
    FakeScreen screen;
    network.setPresenter(&screen);
    Recorder recorder(network);
    RewardedVideoAd& video = network.rewardedVideo();
    recorder.attach(video);
    video.loadAd(npa(), "unit-v");
    network.advance(0.5);
    // The video counts as used at once, but the presenter hears of it only during the next
    // advance. That is why the screen is inspected after time moves to 0.6.
    video.show();
    EXPECT_FALSE(video.isLoaded()) << "a shown video is used up";
    network.advance(0.6);
    ASSERT_EQ(screen.fullScreen.size(), 1u);
    EXPECT_EQ(screen.fullScreen[0].kind, AdKind::RewardedVideo);
    // The reward is reported before the close, and the handlers must see them in that order. Both
    // are delivered by the next advance.
    network.presentationRewarded(screen.fullScreen[0].token);
    network.presentationClosed(screen.fullScreen[0].token);
    network.advance(0.7);
    EXPECT_EQ(recorder.events(),
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded 1 hint", "closed"}));
    EXPECT_TRUE(recorder.allOnNetworkThread());
    network.presentationClosed(screen.fullScreen[0].token);
    network.advance(0.8);
    EXPECT_EQ(recorder.events().size(), 5u) << "a second report of the same close is ignored";
}

TEST(HouseAdNetwork, AnUnloadedAdShowsNothing) {
    HouseAdNetwork network({});
    FakeScreen screen;
    network.setPresenter(&screen);
    auto ad = network.createInterstitial("unit-i");
    // No load was ever asked for, so this show is dropped and does not wait for a later one.
    ad->show();
    network.advance(5.0);
    EXPECT_TRUE(screen.fullScreen.empty());
}

TEST(HouseAdNetwork, ABannerShowsOnceItLoadsAndEachFillIsTheNextHouseAd) {
    HouseAdNetwork network({.loadDelay = 1.0});
    FakeScreen screen;
    network.setPresenter(&screen);
    auto first = network.createBanner("unit-b", {}, AdPosition::Bottom);
    first->loadAd(npa());
    // Unlike the interstitial above, a banner remembers a show made while it is loading, and
    // appears when the load completes at 1.0.
    first->show();
    network.advance(0.5);
    EXPECT_TRUE(screen.banners.empty()) << "not before it has loaded";
    network.advance(1.0);
    ASSERT_EQ(screen.banners.size(), 1u);
    first->show();
    network.advance(1.1);
    EXPECT_EQ(screen.banners.size(), 1u) << "a banner on screen is not shown again";
    auto second = network.createBanner("unit-b", {}, AdPosition::Bottom);
    second->loadAd(npa());
    // This load starts at 1.1 and is due at 2.1, so it is complete by 2.5.
    second->show();
    network.advance(2.5);
    ASSERT_EQ(screen.banners.size(), 2u);
    // The two banners share a unit id, so the step of one in the creative comes from the network's
    // run of fills and not from the unit.
    EXPECT_EQ(screen.banners[1].creative, screen.banners[0].creative + 1);
}

TEST(HouseAdNetwork, TheSameSeedGivesTheSameFills) {
    // Each call builds a whole new network, so its random sequence starts again from the seed.
    auto fills = [] {
        HouseAdNetwork network({.loadDelay = 0.1, .fillRate = 0.5, .seed = 7});
        auto ad = network.createInterstitial("unit-i");
        std::string seen;
        ad->onAdLoaded.add([&seen] { seen += 'L'; });
        ad->onAdFailedToLoad.add([&seen](const std::string&) { seen += 'F'; });
        for (int i = 1; i <= 24; ++i) {
            ad->loadAd({});
            // A load begun at (i - 1) * 0.2 is due 0.1 later, before this time is reached. Every
            // round therefore adds exactly one letter, 24 in all.
            network.advance(i * 0.2);
        }
        return seen;
    };
    const std::string first = fills();
    EXPECT_EQ(first.size(), 24u);
    // Both outcomes must occur, otherwise two equal strings would say nothing about the random
    // choice.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_EQ(fills(), first);
}

// Off game time the network keeps its own clock: a load completes while nobody advances it.
TEST(HouseAdNetwork, OnTheSteadyClockLoadsCompleteByThemselves) {
    HouseAdNetwork network({.loadDelay = 0.05, .followGameTime = false});
    std::mutex mutex;
    std::condition_variable done;
    bool loaded = false;
    auto ad = network.createInterstitial("unit-i");
    ad->onAdLoaded.add([&] {
        std::lock_guard lock(mutex);
        loaded = true;
        done.notify_all();
    });
    ad->loadAd({});
    std::unique_lock lock(mutex);
    // The load may finish before this wait begins. The predicate is checked first, so an early
    // notification is not missed, and the 20 seconds only limit how long a failing run takes.
    EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return loaded; }));
}

}  // namespace
