// Every packaged level picture shows its level as it is now: the authoring run photographs the level
// afresh (into a scratch copy of the assets, never the checkout's) and the packaged file must match it.
// A level changed after its picture was made fails here until the run is repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotHelper.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::Texture;
using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::TempFolder;

const fs::path kCheckout = INKFALL_SOURCE_ASSETS;

// A pixel differs when a channel is off by more than this (of 255): the same level drawn twice matches
// exactly, so this only leaves room for a rasteriser that rounds an edge the other way.
constexpr int kChannelSlack = 24;
// At most this share of the pixels may differ (26 of a picture's 129,600): an edge of a small block moved
// by a pixel, a fiftieth of a unit, differs in more.
constexpr double kMostDiffering = 0.0002;

// The checkout's assets without its pictures: everything else is linked, the pictures folder is new.
class ScratchAssets {
public:
    ScratchAssets() {
        for (const auto& entry : fs::directory_iterator(kCheckout))
            if (entry.path().filename() != "LevelScreenShots")
                fs::create_directory_symlink(entry.path(), folder_ / entry.path().filename());
    }
    const fs::path& path() const { return folder_.path(); }

private:
    TempFolder folder_{"inkfall-pictures"};
};

double differingShare(const Texture& a, const Texture& b) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const platform::Color p = a.getPixel(x, y);
            const platform::Color q = b.getPixel(x, y);
            const int off = std::max({std::abs(byte(p.r) - byte(q.r)), std::abs(byte(p.g) - byte(q.g)),
                                      std::abs(byte(p.b) - byte(q.b))});
            if (off > kChannelSlack) ++differing;
        }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class PackagedPicture : public testing::TestWithParam<int> {};

TEST_P(PackagedPicture, ShowsTheLevelAsItIsNow) {
    const int level = GetParam();
    const auto packaged = Texture::loadPng(kCheckout / "LevelScreenShots" / (std::to_string(level) + ".png"));
    ASSERT_TRUE(packaged) << "no packaged picture; make it with scripts/level-pictures " << level;

    const ScratchAssets assets;
    Harness harness(HarnessDef{.assets = assets.path()});
    Scenes::registerAuthoringGame(harness.engine());
    ScreenShotHelper::setRange(level, level);
    harness.start(Scenes::kGame);
    // Only the captured frame needs drawing: the screen arrives a few frames before it, which saves the
    // software rendering of the other two seconds.
    harness.stepSeconds(ScreenShotHelper::kCaptureDelay - 0.1);
    platform::Engine& engine = harness.engine();
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{nullptr, engine.screenWidth(), engine.screenHeight()}));
    const fs::path fresh = assets.path() / "LevelScreenShots" / (std::to_string(level) + ".png");
    ASSERT_FALSE(fs::exists(fresh)) << "the screen came too late";
    ASSERT_TRUE(harness.stepUntil([&] { return fs::exists(fresh); }, 20));
    const auto made = Texture::loadPng(fresh);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->width(), packaged->width());
    ASSERT_EQ(made->height(), packaged->height());
    EXPECT_LE(differingShare(*made, *packaged), kMostDiffering)
        << "the level changed since its picture was made: run scripts/level-pictures " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, PackagedPicture, testing::Range(1, 101),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level_" + std::to_string(info.param);
                         });

}  // namespace
