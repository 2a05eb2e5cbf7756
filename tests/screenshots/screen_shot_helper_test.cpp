// The authoring run through the real play scene headless: one reload, then a picture of each level of
// its range 2 s after the level shows, without the interface or a hint that shows by itself, and the
// level after the range left alone. The screen is a level picture's own size, so no frame costs more
// than it must; one case checks the shrinking of the reference screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "gameplay/GameController.h"
#include "level/Level.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "progress/GameDataManager.h"
#include "scenes/Art.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotHelper.h"
#include "support/ErrorLines.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"

namespace {

using platform::Color;
using platform::Texture;
using testing_support::ErrorLines;
using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

constexpr double kFrame = 1.0 / 60.0;

// A level whose hint is one straight stroke across the middle, of the kind given ("auto" or "manual").
std::string hintedLevel(const char* kind) {
    return LevelFixture::level(
        -1.5f, 2.0f, 1.5f, -2.0f,
        std::string(R"({"type": ")") + kind +
            R"(", "intervalTime": 0.5, "clipTime": 2.0, "strokes": [{"reverse": true, "points": [[-1.8, 0.0], [1.8, 0.0]]}]})");
}

class AuthoringRun : public testing::Test {
protected:
    explicit AuthoringRun(int width = ScreenShotHelper::kPictureWidth,
                          int height = ScreenShotHelper::kPictureHeight) {
        for (int level = 1; level <= 22; ++level)
            fixture.writeLevel(level, LevelFixture::level(-1.0f, 1.0f, 1.0f, -1.0f));
        harness = std::make_unique<Harness>(
            HarnessDef{.width = width, .height = height, .render = true, .assets = fixture.assets()});
        Scenes::registerAuthoringGame(harness->engine());
    }

    std::filesystem::path picture(int level) const {
        return fixture.assets() / "LevelScreenShots" / (std::to_string(level) + ".png");
    }
    int shownLevel() const {
        return GameController::instance ? GameController::instance->currentLevelIndex : 0;
    }
    double now() { return harness->engine().time().time; }
    // Starts the run and performs its one reload.
    void begin() {
        harness->start(Scenes::kGame);
        harness->step();
    }
    bool stepUntilPicture(int level, double seconds) {
        return harness->stepUntil([&] { return std::filesystem::exists(picture(level)); },
                                  static_cast<int>(seconds / kFrame) + 2);
    }

    LevelFixture fixture;
    std::unique_ptr<Harness> harness;
};

TEST_F(AuthoringRun, OneReloadShowsLevel1AndItsPictureFollows2sLater) {
    GameDataManager::instance().setLevelForGameScene(7);
    harness->start(Scenes::kGame);
    EXPECT_EQ(shownLevel(), 7) << "the first load shows the stored level";
    harness->step();
    ASSERT_EQ(shownLevel(), 1) << "one reload puts the first level on screen";
    const platform::Handle<GameController> first = GameController::instance.get();
    const double shown = now();
    ASSERT_TRUE(stepUntilPicture(1, 3.0));
    // Its first frame runs the run's step that waits the 2 s.
    EXPECT_NEAR(now() - shown, ScreenShotHelper::kCaptureDelay, 2 * kFrame + 1e-9);
    EXPECT_FALSE(first) << "the capture's frame loads the next level";
    EXPECT_EQ(shownLevel(), 2);
    const auto written = Texture::loadPng(picture(1));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 270);
    EXPECT_EQ(written->height(), 480);
}

TEST_F(AuthoringRun, DefaultRangeEndsAfterLevel20AndLeavesLevel21Alone) {
    begin();
    ASSERT_TRUE(stepUntilPicture(20, 21 * ScreenShotHelper::kCaptureDelay));
    EXPECT_TRUE(ScreenShotHelper::finished());
    harness->step();
    ASSERT_EQ(shownLevel(), 21);
    const platform::Handle<GameController> left = GameController::instance.get();
    harness->stepSeconds(3.0);
    EXPECT_TRUE(left) << "no reload after the run";
    for (int level = 1; level <= 20; ++level) EXPECT_TRUE(std::filesystem::exists(picture(level))) << level;
    EXPECT_FALSE(std::filesystem::exists(picture(21)));
    EXPECT_TRUE(harness->errors().empty()) << harness->errors().front();
}

TEST_F(AuthoringRun, ARangeSettingPhotographsJustThoseLevels) {
    ScreenShotHelper::setRange(21, 22);
    begin();
    ASSERT_EQ(shownLevel(), 21);
    ASSERT_TRUE(stepUntilPicture(22, 3 * ScreenShotHelper::kCaptureDelay));
    harness->stepSeconds(2.5);
    EXPECT_TRUE(std::filesystem::exists(picture(21)));
    EXPECT_FALSE(std::filesystem::exists(picture(20)));
    EXPECT_FALSE(std::filesystem::exists(picture(23)));
}

// After the game's last level nothing follows: the run keeps it on screen instead of asking for a
// level that is not there.
TEST_F(AuthoringRun, TheGamesLastLevelEndsTheRunWhereItIs) {
    fixture.writeLevel(100, LevelFixture::level(-1.0f, 1.0f, 1.0f, -1.0f));
    ScreenShotHelper::setRange(100, 100);
    begin();
    ASSERT_TRUE(stepUntilPicture(100, 3.0));
    harness->step();
    EXPECT_TRUE(ScreenShotHelper::finished());
    EXPECT_EQ(shownLevel(), 100);
    EXPECT_TRUE(harness->errors().empty()) << harness->errors().front();
}

TEST_F(AuthoringRun, TheInterfaceIsHiddenInTheCapturedFrame) {
    begin();
    ASSERT_TRUE(stepUntilPicture(1, 3.0));
    const auto written = Texture::loadPng(picture(1));
    ASSERT_TRUE(written);
    // The top bar's buttons sit at the top corners on every play screen; the paper shows there instead.
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    const Color corner = written->getPixel(30, 480 - 20);
    EXPECT_EQ(byte(corner.r), byte(Art::kPaper.r));
    EXPECT_EQ(byte(corner.g), byte(Art::kPaper.g));
    EXPECT_EQ(byte(corner.b), byte(Art::kPaper.b));
}

// Pixels within 3 levels per channel of `c` laid over the paper.
int pixelsLike(const Texture& picture, Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    const Color over{c.r * c.a + Art::kPaper.r * (1 - c.a), c.g * c.a + Art::kPaper.g * (1 - c.a),
                     c.b * c.a + Art::kPaper.b * (1 - c.a), 1.0f};
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color p = picture.getPixel(x, y);
            if (std::abs(byte(p.r) - byte(over.r)) <= 3 && std::abs(byte(p.g) - byte(over.g)) <= 3 &&
                std::abs(byte(p.b) - byte(over.b)) <= 3)
                ++n;
        }
    return n;
}

constexpr Color kPen{0.25f, 0.25f, 0.3f, 1.0f};  // the pen template's colour

struct HintCase {
    std::string name;
    int level;         // 1 is a tutorial level: its pen traces the hint
    const char* kind;  // "auto" shows from the start, "manual" once unlocked
    bool unlocked;
    bool shownInPlay;
    bool inPicture;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class HintInThePicture : public AuthoringRun, public testing::WithParamInterface<HintCase> {};

TEST_P(HintInThePicture, OnlyAnUnlockedManualHintStays) {
    const HintCase& c = GetParam();
    fixture.writeLevel(c.level, hintedLevel(c.kind));
    ScreenShotHelper::setRange(c.level, c.level);
    if (c.unlocked) GameController::tutorialShowLevelIndex = c.level;
    begin();
    harness->stepSeconds(1.5);
    const Texture inPlay = harness->capture();
    ASSERT_TRUE(stepUntilPicture(c.level, 1.0));
    const auto written = Texture::loadPng(picture(c.level));
    ASSERT_TRUE(written);
    EXPECT_EQ(pixelsLike(inPlay, Art::kHint) > 100, c.shownInPlay);
    EXPECT_EQ(pixelsLike(*written, Art::kHint) > 100, c.inPicture);
    EXPECT_EQ(pixelsLike(*written, Art::kHint) == 0, !c.inPicture) << "no dash left over";
    if (c.level == 1) {
        EXPECT_GT(pixelsLike(inPlay, kPen), 20) << "the pen traces the hint in play";
        EXPECT_EQ(pixelsLike(*written, kPen), 0) << "and goes with the dashes";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HintInThePicture,
                         testing::Values(HintCase{"AutoOnATutorialLevel", 1, "auto", false, true, false},
                                         HintCase{"AutoElsewhere", 2, "auto", false, true, false},
                                         HintCase{"ManualUnlocked", 2, "manual", true, true, true},
                                         HintCase{"ManualLocked", 2, "manual", false, false, false}),
                         [](const auto& info) { return info.param.name; });

// The reference screen shrinks by 4 to the tiles' size, as a win's picture does.
class AuthoringOnTheReferenceScreen : public AuthoringRun {
protected:
    AuthoringOnTheReferenceScreen() : AuthoringRun(1080, 1920) {}
};

TEST_F(AuthoringOnTheReferenceScreen, PicturesHaveTheTilesSizeAndFormat) {
    ScreenShotHelper::setRange(3, 3);
    begin();
    ASSERT_TRUE(stepUntilPicture(3, 3.0));
    const auto written = Texture::loadPng(picture(3));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 270);
    EXPECT_EQ(written->height(), 480);
    const auto tile = GameDataManager::instance().getLevelSprite(3, -1);
    ASSERT_TRUE(tile) << "the tiles read it as a packaged picture";
    EXPECT_EQ(tile->rect().width, 270);
}

// A screen that no whole factor brings to the tiles' size would make a picture the tiles show distorted.
class AuthoringOnAnOddScreen : public AuthoringRun {
protected:
    AuthoringOnAnOddScreen() : AuthoringRun(500, 900) {}
};

TEST_F(AuthoringOnAnOddScreen, WritesNoPictureAndSaysWhy) {
    ScreenShotHelper::setRange(4, 5);
    begin();
    const ErrorLines errors;
    harness->stepSeconds(2 * ScreenShotHelper::kCaptureDelay + 0.5);
    EXPECT_FALSE(std::filesystem::exists(picture(4)));
    ASSERT_EQ(errors.lines.size(), 2u) << "one line per level";
    EXPECT_TRUE(errors.anyMentions("500 x 900"));
    EXPECT_TRUE(ScreenShotHelper::finished()) << "the run still goes through its range";
}

}  // namespace
