// The run summary's service fields: the ads shown so far and the last request's "npa" extra, and whether
// the rating prompt is open.
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "app/Summary.h"
#include "services/ServiceSettings.h"
#include "ui/RatingPlugins.h"

namespace services_test {
namespace {

class ServiceSummary : public Services {
protected:
    nlohmann::json summary() { return nlohmann::json::parse(runSummary(harness->engine())); }
};

TEST_F(ServiceSummary, CountsTheAdsShownAndTellsThePrompt) {
    play(16);
    EXPECT_EQ(summary()["ads"], nlohmann::json::parse(R"({"interstitials": 0, "rewarded": 0, "npa": "1"})"));
    EXPECT_EQ(summary()["rating"], false);
    ASSERT_TRUE(videoLoads());
    ASSERT_TRUE(interstitialLoads());
    ads().ShowVideoReward();
    ads().ShowAdMob();
    harness->step();
    EXPECT_EQ(summary()["ads"]["rewarded"], 1);
    EXPECT_EQ(summary()["ads"]["interstitials"], 1);
    ui().showRateDialog();
    harness->step();
    EXPECT_EQ(summary()["rating"], true);
}

TEST_F(ServiceSummary, ConsentLeavesNoNpa) {
    harness->store().setInt(ServiceSettings::consentKey("#GDPR"), 1);
    play(1);
    EXPECT_TRUE(summary()["ads"]["npa"].is_null());
}

}  // namespace
}  // namespace services_test
