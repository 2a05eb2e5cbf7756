// Saving level pictures through a live engine: the file's size and format, replacing an earlier one,
// refused shrink factors and failed writes, the screen capture's report, and the picture a win saves
// in the real play scene.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gameplay/GameController.h"
#include "gameplay/InkController.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/store/WriteQueue.h"
#include "progress/GameDataManager.h"
#include "scenes/Art.h"
#include "screenshots/ScreenShotCapture.h"
#include "support/ErrorLines.h"
#include "support/Harness.h"
#include "support/LevelFixture.h"
#include "ui/GameUIController.h"
#include "ui/WinDialog.h"

namespace {

using platform::Color;
using platform::Texture;
using testing_support::ErrorLines;
using testing_support::Harness;
using testing_support::HarnessDef;
using testing_support::LevelFixture;

// Channels of 0 and 1 become the bytes 0 and 255 and come back unchanged, so pixels of these
// colours can be compared with ==.
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// The file once the writes asked for so far are done: the capture writes off the frame.
std::filesystem::path settled(platform::Engine& engine, const std::filesystem::path& file) {
    engine.subsystem<platform::WriteQueue>().settle(file);
    return file;
}

class SavedPicture : public testing::Test {
protected:
    SavedPicture() {
        // The pointer refers into the harness's engine and is good only while `harness` lives.
        capture = &harness.engine().createObject("ScreenShotCapture").addComponent<ScreenShotCapture>();
        harness.step();  // first active: the picture folder's path
        // The tests save straight into this folder; the failed write test takes it away again to
        // put something else at its path.
        std::filesystem::create_directories(folder());
    }

    std::filesystem::path folder() const { return harness.dataDir() / "screenshot"; }
    std::filesystem::path file(int level) const {
        return folder() / ("Level_" + std::to_string(level) + ".png");
    }
    std::filesystem::path saved(int level) { return settled(harness.engine(), file(level)); }

    Harness harness;
    ScreenShotCapture* capture = nullptr;
};

// The picture as the shrink made it before it read its source in place: every pixel converted to float
// colours first, the nearest-pixel rule over that flat array, the colours back to bytes.
Texture shrunkTheOldWay(const Texture& screen, int newWidth, int newHeight) {
    const std::vector<Color> all = screen.getPixels();
    const float ratioX = static_cast<float>(screen.width()) / static_cast<float>(newWidth);
    const float ratioY = static_cast<float>(screen.height()) / static_cast<float>(newHeight);
    std::vector<Color> shrunk(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const int rowBase = static_cast<int>(ratioY * static_cast<float>(y)) * screen.width();
        for (int x = 0; x < newWidth; ++x)
            shrunk[static_cast<std::size_t>(y * newWidth + x)] =
                all[static_cast<std::size_t>(static_cast<float>(rowBase) + ratioX * static_cast<float>(x))];
    }
    Texture t(newWidth, newHeight);
    t.setPixels(shrunk);
    return t;
}

// Pixels whose red, green or blue differ (the file has no alpha).
int rgbDifferences(const Texture& a, const Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels().size(); i += 4)
        if (a.pixels()[i] != b.pixels()[i] || a.pixels()[i + 1] != b.pixels()[i + 1] ||
            a.pixels()[i + 2] != b.pixels()[i + 2])
            ++n;
    return n;
}

Texture noise(int width, int height) {
    Texture t(width, height);
    std::mt19937 random(11);
    for (std::uint8_t& b : t.pixels()) b = static_cast<std::uint8_t>(random());
    return t;
}

class SavedPictureAtRate : public SavedPicture, public testing::WithParamInterface<int> {};

TEST_P(SavedPictureAtRate, IsPixelForPixelThePictureTheOldShrinkMade) {
    capture->zipRate = GetParam();
    const Texture screen = noise(1080, 1920);
    capture->zipAndSave(8, screen);
    const auto picture = Texture::loadPng(saved(8));
    ASSERT_TRUE(picture);
    EXPECT_EQ(rgbDifferences(*picture, shrunkTheOldWay(screen, 1080 / GetParam(), 1920 / GetParam())), 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, SavedPictureAtRate, testing::Values(4, 7, 1));

TEST_F(SavedPicture, ScreenSizedTextureBecomesAQuarterSizeRgbPng) {
    capture->zipAndSave(12, Texture(1080, 1920, kBlue));
    const auto bytes = platform::files::readAll(saved(12));
    ASSERT_TRUE(bytes);
    const auto picture = Texture::decodePng(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 480);
    EXPECT_EQ(picture->getPixel(135, 240), kBlue);
    // IHDR: 8 bits per channel, colour type 2 (RGB, no alpha).
    ASSERT_GT(bytes->size(), 26u);
    EXPECT_EQ((*bytes)[24], 8);
    EXPECT_EQ((*bytes)[25], 2);
}

TEST_F(SavedPicture, TargetSizeFollowsTheScreenNotTheTexture) {
    capture->zipRate = 3;
    capture->zipAndSave(2, Texture(540, 960, kBlue));
    const auto picture = Texture::loadPng(saved(2));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 360);
    EXPECT_EQ(picture->height(), 640);
}

TEST_F(SavedPicture, ASecondSaveReplacesTheFileAndTheTileShowsIt) {
    capture->zipAndSave(3, Texture(1080, 1920, kBlue));
    capture->zipAndSave(3, Texture(1080, 1920, kGreen));
    const auto sprite = GameDataManager::instance().getLevelSprite(3, 2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->getPixel(10, 10), kGreen);
    // A finished save leaves no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(file(3).string() + ".tmp"));
}

struct RefusedRate {
    std::string name;
    int zipRate;
};

void PrintTo(const RefusedRate& c, std::ostream* os) { *os << c.name; }

// `SavedPicture` already derives from `testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class RefusedZipRate : public SavedPicture, public testing::WithParamInterface<RefusedRate> {};

TEST_P(RefusedZipRate, WritesNothingAndSaysSoOnce) {
    capture->zipRate = GetParam().zipRate;
    const ErrorLines errors;
    capture->zipAndSave(4, Texture(1080, 1920, kBlue));
    capture->savePlayArea(4);
    EXPECT_FALSE(std::filesystem::exists(saved(4)));
    ASSERT_EQ(errors.lines.size(), 2u) << "one line per refused save";
    EXPECT_NE(errors.lines[0].find("zipRate"), std::string::npos) << errors.lines[0];
}

// Whole-number division sets the limits: 1080 / 1081 is 0 pixels wide although 1920 / 1081 still
// gives a height of 1, and 1921 brings both to 0.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedZipRate,
                         testing::Values(RefusedRate{"zero", 0}, RefusedRate{"negative", -2},
                                         RefusedRate{"widerThanTheScreen", 1081},
                                         RefusedRate{"tallerThanTheScreen", 1921}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SavedPicture, LargestFittingRateGivesOnePixelWide) {
    capture->zipRate = 1080;
    capture->zipAndSave(5, Texture(1080, 1920, kBlue));
    const auto picture = Texture::loadPng(saved(5));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1);
    EXPECT_EQ(picture->height(), 1);
}

TEST_F(SavedPicture, FailedWriteLogsOneLineAndTheTileKeepsItsPicture) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder().parent_path());
    // A plain file where the folder should be: no write can succeed.
    ASSERT_TRUE(platform::files::writeAtomically(folder(), std::string_view("not a folder")));
    const ErrorLines errors;
    capture->zipAndSave(1, Texture(1080, 1920, kBlue));
    EXPECT_FALSE(std::filesystem::exists(saved(1)));
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.anyMentions("Level_1.png"));
    EXPECT_TRUE(GameDataManager::instance().getLevelSprite(1, 3)) << "the packaged picture still shows";
}

// Nothing is saved in this test, so the sprites it gets cannot come from a player's own pictures.
TEST(PackagedPictures, EveryLevelHasOneAndNoOtherNumberDoes) {
    Harness harness;
    for (int level = 1; level <= 100; ++level) {
        const auto sprite = GameDataManager::instance().getLevelSprite(level, -1);
        ASSERT_TRUE(sprite) << "level " << level;
        EXPECT_EQ(sprite->rect().width, 270) << "level " << level;
        EXPECT_EQ(sprite->rect().height, 480) << "level " << level;
    }
    EXPECT_FALSE(GameDataManager::instance().getLevelSprite(101, -1));
}

// While alive, no file of this process may grow past `bytes`: writes beyond fail (and do not signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit drops, because SIGXFSZ by default ends the
        // process. Ignored, the oversized write just returns an error.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The old handler returns only after the old limit is back, so no write meets the tiny
        // limit with the signal active.
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SavedPicture, FailedWriteKeepsThePreviousSavedPicture) {
    capture->zipAndSave(6, Texture(1080, 1920, kBlue));
    saved(6);
    const ErrorLines errors;
    {
        const FileSizeLimit tiny(64);
        capture->zipAndSave(6, Texture(1080, 1920, kGreen));
        saved(6);  // the write runs on the queue's thread: while the limit holds
    }
    EXPECT_EQ(errors.lines.size(), 1u);
    const auto sprite = GameDataManager::instance().getLevelSprite(6, 3);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->getPixel(10, 10), kBlue) << "the earlier picture, whole";
}

// The screen capture and the win's picture need the play scene with a renderer.
class PlayAreaPicture : public testing::Test {
protected:
    PlayAreaPicture() {
        // Ball right above the target: released, it falls straight in. A ledge at the lower left holds
        // the stroke the test draws.
        fixture.writeLevel(1, R"({"schemaVersion": 1, "character": [0.0, 1.0], "target": [0.0, -1.0],
            "obstacles": [{"type": "green", "shape": "square", "position": [-1.3, -3.0], "angle": 0,
                           "size": [1.8, 0.3]}]})");
    }
    GameController& controller() { return *GameController::instance; }
    static bool winDialogShown() { return GameUIController::instance->winDialog->gameObject().activeSelf(); }
    std::filesystem::path file(int level) const {
        return harness->dataDir() / "screenshot" / ("Level_" + std::to_string(level) + ".png");
    }
    std::filesystem::path saved(int level) { return settled(harness->engine(), file(level)); }

    // `fixture` must stay declared before `harness`: the initialiser below calls
    // `fixture.assets()`, and the harness is destroyed first.
    LevelFixture fixture;
    std::unique_ptr<Harness> harness =
        std::make_unique<Harness>(HarnessDef{.render = true, .assets = fixture.assets()});
};

TEST_F(PlayAreaPicture, ScreenCaptureReportsTheFullPictureBeforeTheFileIsWritten) {
    harness->playLevel(1);
    harness->step(3);
    ScreenShotCapture& capture = *ScreenShotCapture::Instance();
    int reports = 0;
    capture.captureFinish = [&](std::shared_ptr<platform::Sprite> s) {
        ++reports;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect().width, 1080);
        EXPECT_EQ(s->rect().height, 1920);
        EXPECT_FALSE(std::filesystem::exists(file(1))) << "reported before the file is written";
    };
    capture.StartScreenShot(1);
    EXPECT_EQ(reports, 0) << "the capture waits for the end of the frame";
    harness->step();
    EXPECT_EQ(reports, 1);
    const auto picture = Texture::loadPng(saved(1));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 480);
}

TEST_F(PlayAreaPicture, TheWinsPictureIsPixelForPixelTheOldShrinkOfThePlayArea) {
    harness->playLevel(1);
    harness->stepSeconds(2.1);
    harness->drawStroke({{-2.0f, -2.5f}, {-1.2f, -2.5f}, {-0.6f, -2.5f}});
    harness->step(20);  // the ball on its way
    std::filesystem::create_directories(file(1).parent_path());
    controller().screenShotCapture->savePlayArea(1);
    platform::Renderer playArea(harness->engine(), platform::RendererDef{nullptr, 1080, 1920});
    playArea.render();
    const auto picture = Texture::loadPng(saved(1));
    ASSERT_TRUE(picture);
    EXPECT_EQ(rgbDifferences(*picture, shrunkTheOldWay(playArea.capture(), 270, 480)), 0);
}

// Colours of the picture as the PNG holds them.
int countOf(const Texture& picture, Color c) {
    // Colours are compared as bytes because 0.5 is stored as 128 (127.5 rounded up) and reads back
    // as 128 / 255, which is not equal to 0.5 as a float.
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color p = picture.getPixel(x, y);
            if (byte(p.r) == byte(c.r) && byte(p.g) == byte(c.g) && byte(p.b) == byte(c.b)) ++n;
        }
    return n;
}

TEST_F(PlayAreaPicture, WinSavesThePlayAreaAsTheBallReachesTheTarget) {
    harness->playLevel(1);
    harness->stepSeconds(2.1);
    ASSERT_FALSE(std::filesystem::exists(file(1)));
    // A stroke above the ledge, out of the ball's way; its release frees the ball.
    harness->drawStroke({{-2.0f, -2.5f}, {-1.2f, -2.5f}, {-0.6f, -2.5f}});
    controller().inkController->limitInk = 140;
    ASSERT_TRUE(harness->stepUntil([&] { return controller().isWin; }, 600));
    ASSERT_TRUE(std::filesystem::exists(saved(1))) << "asked for in the frame of the contact";
    EXPECT_FALSE(winDialogShown());
    const auto picture = Texture::loadPng(file(1));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 270);
    EXPECT_EQ(picture->height(), 480);
    EXPECT_GT(countOf(*picture, {0.5f, 0.5f, 0.5f, 1.0f}), 20) << "the stroke shows";
    EXPECT_GT(countOf(*picture, Art::kBall), 20) << "the ball shows";
    EXPECT_GT(countOf(*picture, Art::kTarget), 20) << "the target shows";
    EXPECT_GT(countOf(*picture, Art::kPaper), 270 * 480 / 2);

    // One picture per win: the rest of the sequence does not save again.
    std::filesystem::remove(file(1));
    ASSERT_TRUE(harness->stepUntil([&] { return winDialogShown(); }, 120));
    EXPECT_FALSE(std::filesystem::exists(saved(1)));
}

}  // namespace
