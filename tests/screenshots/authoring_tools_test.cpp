// The two small authoring tools on a bare engine: the portrait shape a picture frame takes when it first
// shows, and the middle-button capture with its timestamped file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "screenshots/EasyScreenShot.h"
#include "screenshots/ScreenShotImageHelper.h"
#include "support/BareEngine.h"

namespace {

using platform::RectDef;
using testing_support::BareEngine;
using testing_support::BareEngineDef;

// Anchored between `low` and `high` of the parent on each axis, `size` added to that span.
RectDef between(platform::Vector2 low, platform::Vector2 high, platform::Vector2 size) {
    RectDef def;
    def.anchorMin = low;
    def.anchorMax = high;
    // On an axis where both anchors agree the span is zero, so `size` alone is the extent. Anchors
    // 0.25 and 0.75 of a 600 wide parent span 300, and a size of 0 leaves it at that.
    def.size = size;
    return def;
}

// The test compares with a fixed 300, so the parent and image of a new case must work out to a
// picture 300 wide.
struct FrameCase {
    std::string name;
    RectDef parent;
    RectDef image;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `FrameCase`; failures then print the name instead of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class PortraitFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(PortraitFrame, KeepsItsWidthAndTakesSixteenNinthsOfItAsHeight) {
    BareEngine bare;
    platform::GameObject& canvas = platform::ui::createCanvas(bare.engine(), "Canvas");
    platform::GameObject& holder = platform::ui::createRect(canvas, "Holder", GetParam().parent);
    platform::Image& image = platform::ui::createImage(holder, "Picture", GetParam().image, {});
    image.gameObject().addComponent<ScreenShotImageHelper>();
    bare.step(2);
    const platform::Rect& rect = image.gameObject().getComponent<platform::RectTransform>()->localRect();
    // The width must come through untouched, because the height is derived from it: 300 * 16 / 9 =
    // 533.33.
    EXPECT_FLOAT_EQ(rect.width, 300.0f);
    EXPECT_FLOAT_EQ(rect.height, 300.0f * 1.7777778f);
    EXPECT_NEAR(rect.height, 533.3333f, 1e-3f);
}

// The pictures start 120, 90 and 300 high, none of them near 533.33, so a helper that did nothing
// would fail every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortraitFrame,
    testing::Values(FrameCase{"SizedOnItsOwn", RectDef::anchored({0.5f, 0.5f}, {800.0f, 800.0f}),
                              RectDef::anchored({0.5f, 0.5f}, {300.0f, 120.0f})},
                    // The width comes from the parent: half of 600 between the anchors.
                    FrameCase{"StretchedAcross", RectDef::anchored({0.5f, 0.5f}, {600.0f, 800.0f}),
                              between({0.25f, 0.5f}, {0.75f, 0.5f}, {0.0f, 90.0f})},
                    FrameCase{"StretchedBothWays", RectDef::anchored({0.5f, 0.5f}, {600.0f, 600.0f}),
                              between({0.25f, 0.25f}, {0.75f, 0.75f}, {0.0f, 0.0f})}),
    [](const auto& info) { return info.param.name; });

// The press test expects this very size back from the PNG, so change both together.
BareEngineDef screen() {
    BareEngineDef def;
    def.width = 180;
    def.height = 320;
    def.render = true;
    return def;
}

class MiddleButtonCapture : public testing::Test {
protected:
    MiddleButtonCapture() {
        tool = &bare->createObject("EasyScreenShot").addComponent<EasyScreenShot>();
        // One frame passes before any input, so the component is already running when a test
        // presses a button.
        bare.step();
    }
    std::filesystem::path folder() { return bare.dataDir() / EasyScreenShot::kFolder; }
    int files() {
        // `directory_iterator` throws on a path that does not exist, so a folder not made yet
        // counts as no files.
        if (!std::filesystem::is_directory(folder())) return 0;
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) n += entry.is_regular_file();
        return n;
    }
    // Down and up get a frame each, so a later call is again a fresh press and not a button still
    // held.
    void press(int button) {
        const platform::Vector2 at{100.0f, 100.0f};
        bare->input().scriptMouseDown(button, at);
        bare.step();
        bare->input().scriptMouseUp(button, at);
        bare.step();
    }

    BareEngine bare{screen()};
    EasyScreenShot* tool = nullptr;
};

TEST_F(MiddleButtonCapture, APressSavesTheWholeScreenUnderItsTimestamp) {
    std::vector<std::string> infos;
    const int listener = platform::log::addListener(
        [&](const platform::log::Entry& entry) { infos.emplace_back(entry.line); });
    const std::int64_t before = EasyScreenShot::getTimestamp();
    press(2);
    const std::int64_t after = EasyScreenShot::getTimestamp();
    platform::log::removeListener(listener);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "ScreenCapture"), 1);
    ASSERT_EQ(files(), 1);
    const std::filesystem::path file = std::filesystem::directory_iterator(folder())->path();
    EXPECT_EQ(file.extension(), ".png");
    const std::int64_t stamp = std::stoll(file.stem().string());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    const auto picture = platform::Texture::loadPng(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 180) << "full size";
    EXPECT_EQ(picture->height(), 320);
}

TEST_F(MiddleButtonCapture, PressesInTwoMillisecondsGiveTwoFiles) {
    press(2);
    // The clock is read after the first press, so that file's stamp is at most `first`. Once the
    // clock has left `first`, the second press gets a later stamp and cannot land on the same
    // name.
    const std::int64_t first = EasyScreenShot::getTimestamp();
    while (EasyScreenShot::getTimestamp() == first)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    press(2);
    EXPECT_EQ(files(), 2);
}

TEST_F(MiddleButtonCapture, OtherButtonsSaveNothing) {
    press(0);
    press(1);
    EXPECT_EQ(files(), 0);
}

// The C library's clock counts seconds since 1970-01-01 00:00 UTC on its own.
TEST(Timestamp, IsWholeMillisecondsSince1970Utc) {
    const std::int64_t seconds = std::time(nullptr);
    const std::int64_t stamp = EasyScreenShot::getTimestamp();
    EXPECT_GE(stamp, seconds * 1000);
    // The margin is 2 because `seconds` is rounded down: read at 100.9 s it is 100, and a stamp
    // taken at 101.2 s is 101200, still below 102000.
    EXPECT_LT(stamp, (seconds + 2) * 1000);
}

}  // namespace
