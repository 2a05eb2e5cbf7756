// Hostile settings files through the real game: a link that is no web address is refused where the file is
// read, and each problem is reported in one CONFIG line for the whole run, however many scenes read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/Resources.h"
#include "platform/store/Files.h"
#include "scenes/Scenes.h"
#include "services/GDPRManager.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct SettingsCase {
    const char* name;
    const char* privacyPolicyUrl;  // the settings' link, as JSON text
    std::string problem;           // the one CONFIG line it gives, empty for none
    std::string link;              // the link the consent panel gets
};

class SettingsFile : public testing::TestWithParam<SettingsCase> {
protected:
    // The packaged assets with only the settings file replaced.
    fs::path assetsWith(const std::string& privacyPolicyUrl) {
        const fs::path packaged = platform::Resources::defaultRoot(nullptr);
        const fs::path assets = folder / "assets";
        fs::create_directories(assets / "config");
        for (const auto& entry : fs::directory_iterator(packaged))
            if (entry.path().filename() != "config")
                fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        std::string text = *platform::files::readText(packaged / "config" / "settings.json");
        const std::string packagedLink = R"("https://inkfall.example/privacy")";
        text.replace(text.find(packagedLink), packagedLink.size(), privacyPolicyUrl);
        EXPECT_TRUE(platform::files::writeAtomically(assets / "config" / "settings.json", text));
        return assets;
    }

    testing_support::TempFolder folder{"inkfall-settings"};
};

TEST_P(SettingsFile, RefusesLinksThatAreNoWebAddressAndReportsEachProblemOnce) {
    testing_support::Harness harness({.assets = assetsWith(GetParam().privacyPolicyUrl)});
    harness.start(Scenes::kStart);
    harness.step(3);
    harness.playLevel(1);
    harness.step(3);
    harness.start(Scenes::kStart);
    harness.step(3);

    std::vector<std::string> config;
    for (const std::string& line : harness.errors())
        if (line.rfind("CONFIG:", 0) == 0) config.push_back(line);
    const std::vector<std::string> expected = GetParam().problem.empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{GetParam().problem};
    EXPECT_EQ(config, expected);
    const GDPRManager* gdpr = harness.engine().findObjectOfType<GDPRManager>(true);
    ASSERT_NE(gdpr, nullptr);
    EXPECT_EQ(gdpr->Link, GetParam().link);
}

constexpr const char* kRefused =
    "CONFIG: config/settings.json: privacyPolicyUrl: only http and https links are opened";

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    testing::Values(
        SettingsCase{"Https", R"("https://inkfall.example/privacy")", "", "https://inkfall.example/privacy"},
        SettingsCase{"Http", R"("http://inkfall.example/privacy")", "", "http://inkfall.example/privacy"},
        SettingsCase{"Script", "\"javascript:alert(document.cookie)\"", kRefused, ""},
        SettingsCase{"LocalFile", R"("file:///etc/passwd")", kRefused, ""},
        SettingsCase{"NoText", "7", "CONFIG: config/settings.json: privacyPolicyUrl: missing or not text",
                     ""}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

}  // namespace
