// The consent dialog through the real start scene: when it shows (the delay, the first start only or
// every start until accepted), what its buttons store, the policy link, the key the editing aid shows, and
// the join with the ad requests: accepting makes the next request plain, anything else keeps "npa".
#include <optional>

#include "ServicesFixture.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"
#include "services/GDPRManager.h"
#include "services/ServiceSettings.h"
#include "support/CaseName.h"

namespace services_test {
namespace {

constexpr const char* kConsentKey = "PR#1#GDPR";

class Consent : public Services {
protected:
    GDPRManager& gdpr() { return *harness->engine().findObjectOfType<GDPRManager>(true); }
    bool dialogShown() { return gdpr().PrivacyMenu->activeInHierarchy(); }
    // A start of the app: the start scene, until its dialog has had its delay.
    void startApp(bool wpn = false) {
        if (started_) {
            harness->engine().loadScene(Scenes::kStart);
            harness->step();
        } else {
            harness->start(Scenes::kStart);
            started_ = true;
        }
        gdpr().WPN = wpn;
        harness->stepSeconds(gdpr().Timer + 0.1f);
    }
    std::optional<int> stored() {
        if (!harness->store().hasKey(kConsentKey)) return std::nullopt;
        return harness->store().getInt(kConsentKey);
    }

    bool started_ = false;
};

TEST_F(Consent, TheDialogWaitsForItsTimerAndShowsAtTheFirstStartOnly) {
    harness->start(Scenes::kStart);
    started_ = true;
    harness->stepSeconds(gdpr().Timer - 0.1f);
    EXPECT_FALSE(dialogShown());
    harness->stepSeconds(0.2);
    EXPECT_TRUE(dialogShown());
    startApp();
    EXPECT_FALSE(dialogShown()) << "not again, though no button was pressed";
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(Consent, EveryStartAsksAgainUntilPersonalisedAdsAreAccepted) {
    startApp(true);
    ASSERT_TRUE(dialogShown());
    ASSERT_TRUE(press("UseNonPerso"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(stored(), 0);
    startApp(true);
    ASSERT_TRUE(dialogShown()) << "declining brings it back";
    ASSERT_TRUE(press("UsePerso"));
    EXPECT_EQ(stored(), 1) << "the later choice overwrites the earlier one under the same key";
    startApp(true);
    EXPECT_FALSE(dialogShown());
}

TEST_F(Consent, ThePolicyLinkOpensAndTheDialogStays) {
    std::vector<std::string> opened;
    harness->engine().app().setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    startApp();
    ASSERT_TRUE(press("OpenPrivacyPolicy"));
    const std::string policy = ServiceSettings::read(harness->engine().resources()).privacyPolicyUrl;
    EXPECT_EQ(opened, std::vector<std::string>{policy});
    EXPECT_TRUE(dialogShown());
}

TEST_F(Consent, TheEditingAidShowsTheKeyOnlyWhileEditing) {
    harness->start(Scenes::kStart);
    CopyScript& copy = *harness->engine().findObjectOfType<CopyScript>(true);
    harness->step();
    EXPECT_EQ(copy.TextInfo, "") << "a running game leaves it alone";
    CopyScript::editing = true;
    harness->step();
    CopyScript::editing = false;
    EXPECT_EQ(copy.TextInfo, kConsentKey);
    EXPECT_EQ(gdpr().consentKey(), kConsentKey) << "the key the dialog stores under";
}

struct JoinCase {
    const char* name;
    const char* answer;  // the dialog's button, or null for none
    const char* npa;     // of the request built after it
};

class ConsentJoin : public Consent, public testing::WithParamInterface<JoinCase> {};

// The video's failed loads rebuild its request on the network's thread with the consent as it then is.
TEST_P(ConsentJoin, TheNextRequestFollowsTheAnswer) {
    network().setFillRate(0.0);
    startApp();
    ASSERT_TRUE(dialogShown());
    if (GetParam().answer) {
        ASSERT_TRUE(press(GetParam().answer));
    }
    const std::size_t before = requestsOf(AdKind::RewardedVideo).size();
    harness->stepSeconds(1.6);
    const std::vector<LoggedRequest> requests = requestsOf(AdKind::RewardedVideo);
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests.front().request.extra("npa"), "1") << "before the answer";
    EXPECT_EQ(requests.back().request.extra("npa"), GetParam().npa);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsentJoin,
                         testing::Values(JoinCase{"Accepting", "UsePerso", ""},
                                         JoinCase{"Declining", "UseNonPerso", "1"},
                                         JoinCase{"NoAnswer", nullptr, "1"}),
                         [](const auto& info) { return testing_support::caseName(info.param.name); });

}  // namespace
}  // namespace services_test
