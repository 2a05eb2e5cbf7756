// The ads manager through the real play scene: the personalisation rule on every request, the interstitial
// at every third occasion shown as its panel, reloads after a close and after a failed load with the
// handlers attached once, the rewarded countdown, the banner, and events that arrive while a scene switch
// is under way.
#include "ServicesFixture.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/store/PreferenceStore.h"
#include "services/ServiceSettings.h"
#include "platform/ui/Text.h"
#include "support/CaseName.h"

namespace services_test {
namespace {

using platform::ads::InterstitialAd;

// With nothing stored, no consent exists when the manager builds its first requests, so each must
// carry npa as 1. Two seconds outlast a 1.5 s load, so a load that succeeds and then asks again
// would show up as a fourth request.
TEST_F(Services, AFreshInstallAsksForNonPersonalisedAdsEverywhere) {
    play(1);
    harness->stepSeconds(2.0);
    const std::vector<LoggedRequest> requests = network().requests();
    ASSERT_EQ(requests.size(), 3u) << "banner, rewarded video and interstitial";
    for (const LoggedRequest& r : requests) EXPECT_EQ(r.request.extra("npa"), "1") << r.unitId;
    EXPECT_EQ(ads().lastNpa(), "1");
}

// The consent is written before play because the manager sends its requests as the scene starts.
// With consent the extras stay empty: npa is left out, not sent with another value.
TEST_F(Services, ConsentStoredBeforeStartUpLeavesTheRequestsPlain) {
    harness->store().setInt(ServiceSettings::consentKey("#GDPR"), 1);
    play(1);
    for (const LoggedRequest& r : network().requests()) EXPECT_TRUE(r.request.extras.empty()) << r.unitId;
    EXPECT_EQ(ads().lastNpa(), "");
}

TEST_F(Services, UnitIdentifiersComeFromTheSettings) {
    play(1);
    const ServiceSettings settings = ServiceSettings::read(harness->engine().resources());
    EXPECT_EQ(requestsOf(AdKind::Banner).at(0).unitId, settings.bannerUnitId);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).at(0).unitId, settings.interstitialUnitId);
    EXPECT_EQ(requestsOf(AdKind::RewardedVideo).at(0).unitId, settings.videoAdMobId);
    EXPECT_FALSE(settings.bannerUnitId.empty());
}

struct OccasionCase {
    const char* name;
    std::vector<bool> losses;  // each occasion: a loss (true) or a move on after a win (false)
};

class Occasions : public Services, public testing::WithParamInterface<OccasionCase> {};

// Losses and moves on add to one count. For false, true, true: level 1 is won and left for level
// 2, which is lost, restarted and lost again, so the panel opens at the third occasion after being
// read as closed before each one.
TEST_P(Occasions, TheThirdShowsTheInterstitialPanel) {
    fixture.writeLevel(2, play_screen_test::losingLevel());
    fixture.writeLevel(3, play_screen_test::losingLevel());
    const std::vector<bool>& losses = GetParam().losses;
    play(losses[0] ? 2 : 1);
    for (std::size_t i = 0; i < losses.size(); ++i) {
        EXPECT_FALSE(screens().interstitialOpen()) << "occasion " << i;
        if (losses[i]) {
            lose();
        } else {
            win();
            ui().nextLevel();
        }
        harness->step(2);
        // A lost level has to be loaded again before it can be lost again, while a move on has
        // already left its level. Nothing is restarted after the last occasion, so the panel is
        // read as that occasion left it.
        if (i + 1 < losses.size() && losses[i]) {
            ui().RestartInEditor();
            harness->step();
        }
    }
    EXPECT_TRUE(screens().interstitialOpen());
    EXPECT_EQ(ads().shownumber, 0);
    EXPECT_EQ(ads().interstitialsShown(), 1);
    EXPECT_EQ(infoCount("Show Inter Ad............"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Occasions,
                         testing::Values(OccasionCase{"ThreeLosses", {true, true, true}},
                                         OccasionCase{"AMoveOnAndTwoLosses", {false, true, true}}),
                         [](const auto& info) { return testing_support::caseName(info.param.name); });

TEST_F(Services, AnUnloadedInterstitialShowsNothingAndLoadsAgain) {
    network().setFillRate(0.0);
    fixture.writeLevel(2, play_screen_test::losingLevel());
    play(2);
    // Two occasions are entered by hand, so the one loss below is the third. This has to follow
    // play, since ads() needs the manager that the scene starts.
    ads().shownumber = 2;
    lose();
    harness->step(2);
    EXPECT_FALSE(screens().interstitialOpen());
    EXPECT_EQ(ads().shownumber, 0) << "the count starts again all the same";
    EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), 2u) << "one at start-up, one for the missed show";
}

TEST_F(Services, TheInterstitialClosesAfterItsDelayAndTheSameRequestLoadsAgain) {
    play(1);
    ASSERT_TRUE(interstitialLoads());
    // Holding the pointer keeps this object alive, so a replacement could not take its address and
    // pass for it in the identity check below.
    const std::shared_ptr<InterstitialAd> shown = ads().interstitial();
    ads().ShowAdMob();
    harness->step();
    EXPECT_TRUE(screens().interstitialOpen());
    EXPECT_FALSE(showsButton("closeInterstitial")) << "no way out at first";
    harness->stepSeconds(HouseAdScreens::kCloseDelay + 0.1f);
    ASSERT_TRUE(press("closeInterstitial"));
    harness->step(2);
    EXPECT_FALSE(screens().interstitialOpen());
    EXPECT_EQ(infoCount("HandleAdClosed event received"), 1);
    const std::vector<LoggedRequest> requests = requestsOf(AdKind::Interstitial);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].request.extras, requests[0].request.extras);
    EXPECT_EQ(ads().interstitial(), shown) << "the same interstitial object";
    EXPECT_TRUE(interstitialLoads());
}

TEST_F(Services, TheRewardedCountdownEarnsItsRewardAtTheEnd) {
    play(16);
    ASSERT_TRUE(videoLoads());
    ads().ShowVideoReward();
    harness->step();
    ASSERT_TRUE(screens().videoOpen());
    // Stops short of the end, then crosses it: 0.2 s less than the full length brings no reward,
    // and 0.3 s more lands about 0.1 s past the end, where exactly one is due.
    harness->stepSeconds(HouseAdScreens::kVideoLength - 0.2f);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoRewarded event received for 1 reward"), 0);
    harness->stepSeconds(0.3);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoRewarded event received for 1 reward"), 1);
    EXPECT_TRUE(screens().videoOpen()) << "the player closes it";
    ASSERT_TRUE(press("closeVideo"));
    harness->step(2);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoClosed event received"), 1);
    const std::vector<LoggedRequest> requests = requestsOf(AdKind::RewardedVideo);
    ASSERT_EQ(requests.size(), 2u) << "closing starts the next load";
    EXPECT_EQ(requests[1].unitId, requests[0].unitId);
    EXPECT_EQ(requests[1].request.extras, requests[0].request.extras);
    EXPECT_TRUE(videoLoads());
}

TEST_F(Services, ADismissedVideoEarnsNothing) {
    play(16);
    ASSERT_TRUE(videoLoads());
    ads().ShowVideoReward();
    harness->stepSeconds(1.0);
    ASSERT_TRUE(press("closeVideo"));
    // Runs on for a whole video length after the early close, so a countdown still going would
    // reach its end and log a reward. The search below uses only the event's name, which catches a
    // reward of whatever amount.
    harness->stepSeconds(HouseAdScreens::kVideoLength);
    EXPECT_FALSE(screens().videoOpen());
    EXPECT_EQ(infoCount("HandleRewardBasedVideoClosed event received"), 1);
    for (const std::string& line : harness->infos())
        EXPECT_EQ(line.find("HandleRewardBasedVideoRewarded"), std::string::npos);
}

TEST_F(Services, AFailedVideoAsksAgainAndEachEventIsHandledOnce) {
    network().setFillRate(0.0);
    play(16);
    harness->stepSeconds(4.6);  // failures at 1.5, 3 and 4.5 s
    // Each failure sends the next request at once, so requests go out at 0, 1.5, 3 and 4.5 s. The
    // fourth is pending at 4.6 s when the fill rate rises, and it loads: the rate counts when a
    // load ends, not when it is asked for. That gives three failures, one load and four requests.
    network().setFillRate(1.0);
    ASSERT_TRUE(videoLoads());
    EXPECT_EQ(infoCount("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 3);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoLoaded event received"), 1);
    EXPECT_EQ(requestsOf(AdKind::RewardedVideo).size(), 4u);
    // Handlers attached again at each request would pile up, and after three failures one event
    // would be handled several times.
    EXPECT_EQ(network().rewardedVideo().onAdLoaded.size(), 1u) << "attached once";
    EXPECT_EQ(network().rewardedVideo().onAdFailedToLoad.size(), 1u);
}

TEST_F(Services, TheBannerShowsFromStartUpAndAFailedOneIsReplaced) {
    // The single failure must fall on the banner, so the check relies on the banner's load being
    // the first to use it up.
    network().failNextLoads(1);
    play(1);
    const std::shared_ptr<platform::ads::BannerView> first = ads().banner();
    // A load takes 1.5 s, so 1.6 s covers the first failure, and 3.2 s in all covers the
    // replacement's load, due at about 3 s.
    harness->stepSeconds(1.6);
    EXPECT_FALSE(screens().bannerShown());
    EXPECT_NE(ads().banner(), first) << "a new banner replaces the failed one";
    harness->stepSeconds(1.6);
    EXPECT_TRUE(screens().bannerShown());
    EXPECT_EQ(requestsOf(AdKind::Banner).size(), 2u);
}

// The manager and the screens survive the switch; an event delivered in the frame that builds the new
// scene is handled once, and what it tells the game arrives on the main thread once.
TEST_F(Services, AnEventDuringASceneSwitchIsNeitherLostNorHandledTwice) {
    play(1);
    ASSERT_TRUE(interstitialLoads());
    ads().ShowAdMob();
    // The switch is asked for before any frame runs, so the opening event and the building of the
    // new scene share the next step. The count is read again two frames later, in case a second
    // delivery comes with the new scene.
    harness->engine().loadScene("game");
    harness->step();  // the opening event arrives in the frame that ends with the switch
    EXPECT_EQ(ads().interstitialsShown(), 1);
    harness->step(2);
    EXPECT_EQ(ads().interstitialsShown(), 1);
    EXPECT_EQ(infoCount("HandleAdOpened event received"), 1);
    harness->stepSeconds(HouseAdScreens::kCloseDelay + 0.1f);
    // Closes by a direct call, not a press, so no frame passes between the close and the next
    // switch.
    screens().closeInterstitial();
    harness->engine().loadScene("game");
    harness->step(3);
    EXPECT_EQ(infoCount("HandleAdClosed event received"), 1);
    EXPECT_EQ(requestsOf(AdKind::Interstitial).size(), 2u) << "one reload";
    EXPECT_EQ(ads().interstitialsShown(), 1);
    EXPECT_EQ(harness->engine().findObjectsOfType<AdsManager>(true).size(), 1u);
}

// On the packaged assets: the chapters whose first level has a packaged picture.
TEST(HouseAds, AdvertiseTheChaptersWithTheirPictures) {
    testing_support::Harness harness;
    harness.playLevel(1);
    harness.step();
    HouseAdScreens& screens = *harness.engine().findObjectOfType<HouseAdScreens>(true);
    // Stops here with fewer than two creatives, as the loop indexes the first two. Chapters count
    // from 1, so creative 0 must name chapter 1.
    ASSERT_GE(screens.creatives.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(screens.creatives[i].chapter, static_cast<int>(i) + 1);
        EXPECT_TRUE(screens.creatives[i].picture) << "the chapter's first level's picture";
    }
    ASSERT_TRUE(harness.stepUntil([] { return AdsManager::Instance()->interstitial()->isLoaded(); }, 600));
    AdsManager::Instance()->ShowAdMob();
    harness.step();
    EXPECT_TRUE(screens.interstitialOpen());
    EXPECT_EQ(screens.interstitial.title->def().text, "Chapter " + std::to_string(screens.lastChapter()) + " is waiting");
}

}  // namespace
}  // namespace services_test

namespace services_test {
namespace {

// From a dialog the video's hint comes by reloading the level 2 s after the video started: the reload
// happens behind the video, whose panel stays until the player closes it.
TEST_F(Services, ADialogsVideoHintReloadsBehindThePanel) {
    fixture.writeLevel(16, play_screen_test::losingLevel());
    play(16);
    ASSERT_TRUE(videoLoads());
    lose();
    ui().getHintViaVideoAdsInFailDialog();
    // Steps just past the reload at 2 s with the video still open. The full length stepped below
    // brings the total to kVideoLength plus 2.1 s, enough for the reward to be earned before the
    // close.
    harness->stepSeconds(2.1);
    EXPECT_FALSE(failShown()) << "a fresh load";
    EXPECT_EQ(GameController::tutorialShowLevelIndex, 16);
    EXPECT_TRUE(screens().videoOpen()) << "the video plays on over the reload";
    harness->stepSeconds(HouseAdScreens::kVideoLength);
    ASSERT_TRUE(press("closeVideo"));
    harness->step(2);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoRewarded event received for 1 reward"), 1);
    EXPECT_EQ(infoCount("HandleRewardBasedVideoClosed event received"), 1);
    EXPECT_EQ(ads().rewardedShown(), 1);
}

}  // namespace
}  // namespace services_test
