// Links that cannot open, through the real scenes: the privacy policy from the consent dialog, the store
// from the start page and from a five-star rating. Each failure names what could not open in a toast on
// top of whatever shows, and logs the address.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "ServicesFixture.h"
#include "app/Summary.h"
#include "platform/app/Application.h"
#include "progress/GameConfig.h"
#include "scenes/Scenes.h"
#include "services/GDPRManager.h"
#include "services/ServiceSettings.h"
#include "ui/RatingPanelManager.h"
#include "ui/RatingPlugins.h"

namespace services_test {
namespace {

// Each case pairs a press, which drives the real scene to one link, with a function that reads the
// expected address from the running engine. One test body serves them all: it installs an opener
// that always reports failure, runs the press, then checks the toast in the run summary and
// searches the error log. The opener has to be in place before the press, since the press itself
// triggers the attempt to open.
struct LinkCase {
    const char* name;
    std::function<void(Services&)> press;
    const char* toast;
    std::function<std::string(platform::Engine&)> address;
};

// The helpers are public because the lambdas in the case table call them from outside the class,
// after casting the Services they receive down to this fixture.
class FailingLink : public Services, public testing::WithParamInterface<LinkCase> {
public:
    void openStartPage() {
        harness->start(Scenes::kStart);
        harness->step(2);
    }
    void pressPolicy() {
        openStartPage();
        GDPRManager& consent = *harness->engine().findObjectOfType<GDPRManager>(true);
        // The dialog appears only once its Timer has run out, so the wait goes 0.1 s past it
        // before its button is pressed.
        harness->stepSeconds(consent.Timer + 0.1f);
        ASSERT_TRUE(press("OpenPrivacyPolicy"));
    }
    void pressStore() {
        openStartPage();
        ASSERT_TRUE(press("GoFacebook"));
    }
    void rateFive() {
        play(4);
        RatingPlugins::Instance()->ShowRating();
        harness->step(2);
        // The star is found by the end of its path and clicked at its centre: a rect at x 100 with
        // width 40 is hit at 120. Down and up fall in separate steps, so the press and the release
        // reach different frames.
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.path.ends_with("/Stars/Star5")) {
                const platform::Vector2 at{node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
                harness->engine().input().scriptMouseDown(0, at);
                harness->step();
                harness->engine().input().scriptMouseUp(0, at);
                harness->step();
            }
        ASSERT_TRUE(press("OnOKClick"));
    }
};

TEST_P(FailingLink, NamesWhatCouldNotOpenAndLogsTheAddress) {
    harness->engine().app().setUrlOpener([](const std::string&) { return false; });
    GetParam().press(*this);
    harness->step();
    const nlohmann::json summary = nlohmann::json::parse(runSummary(harness->engine()));
    EXPECT_EQ(summary["toast"], GetParam().toast);
    const std::string address = GetParam().address(harness->engine());
    // An empty address would be found in any line, as find returns 0 for it, and the log check
    // below would then prove nothing.
    ASSERT_FALSE(address.empty());
    bool logged = false;
    for (const std::string& line : harness->errors()) logged = logged || line.find(address) != std::string::npos;
    EXPECT_TRUE(logged) << "no error line names " << address;
}

INSTANTIATE_TEST_SUITE_P(
    Links, FailingLink,
    testing::Values(
        LinkCase{"PrivacyPolicy", [](Services& t) { static_cast<FailingLink&>(t).pressPolicy(); },
                 "Could not open the privacy policy",
                 [](platform::Engine& e) { return ServiceSettings::read(e.resources()).privacyPolicyUrl; }},
        LinkCase{"StoreFromTheStartPage", [](Services& t) { static_cast<FailingLink&>(t).pressStore(); },
                 "Could not open the store page", [](platform::Engine& e) { return GameConfig::GAME_APPSTORE_URL(e); }},
        LinkCase{"StoreFromAFiveStarRating", [](Services& t) { static_cast<FailingLink&>(t).rateFive(); },
                 "Could not open the store page", [](platform::Engine& e) { return GameConfig::GAME_APPSTORE_URL(e); }}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace services_test
