/*
 * Checks the process-wide picture cache through its two ways in: decoded(), which takes a file
 * path, and painted(), which takes a key and a function that makes the sprite. Pictures come back
 * as shared pointers, so comparing pointers shows whether a result was reused or made again. The
 * tests share one cache, and what one leaves there is still present for the next, so their keys
 * and picture contents matter beyond a single test.
 */
#include "platform/render/PictureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "support/ErrorLines.h"
#include "support/TempFolder.h"

using platform::Color;
using platform::PictureCache;
using platform::Sprite;
using platform::Texture;

namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

PictureCache& cache() { return PictureCache::process(); }

TEST(PictureCacheDecoded, TheSameBytesAreDecodedOnceWhereverTheyLie) {
    const testing_support::TempFolder dir("inkfall-pictures");
    ASSERT_TRUE(Texture(6, 4, kRed).savePng(dir / "a.png"));
    ASSERT_TRUE(Texture(6, 4, kRed).savePng(dir / "copy.png"));
    const auto first = cache().decoded(dir / "a.png");
    ASSERT_TRUE(first);
    // The last pixel of a 6 x 4 picture, so the whole size must have been decoded.
    EXPECT_EQ(first->getPixel(5, 3), kRed);
    EXPECT_EQ(cache().decoded(dir / "a.png"), first);
    EXPECT_EQ(cache().decoded(dir / "copy.png"), first);
}

// Rewritten in the same instant with the same size, so neither the file's size nor its time tells them apart.
TEST(PictureCacheDecoded, AChangedFileIsDecodedAgain) {
    const testing_support::TempFolder dir("inkfall-pictures");
    ASSERT_TRUE(Texture(6, 4, kRed).savePng(dir / "a.png"));
    // Holding this pointer across the rewrite lets the test see that new contents give a new
    // texture and do not overwrite the old one.
    const auto red = cache().decoded(dir / "a.png");
    ASSERT_TRUE(Texture(6, 4, kBlue).savePng(dir / "a.png"));
    const auto blue = cache().decoded(dir / "a.png");
    ASSERT_TRUE(red && blue);
    EXPECT_NE(red, blue);
    EXPECT_EQ(red->getPixel(0, 0), kRed) << "a holder keeps the pixels it had";
    EXPECT_EQ(blue->getPixel(0, 0), kBlue);
}

TEST(PictureCacheDecoded, AFileThatCannotBeDecodedIsReportedEveryTimeUntilItCan) {
    const testing_support::TempFolder dir("inkfall-pictures");
    const std::string garbage = "not a picture";
    ASSERT_TRUE(platform::files::writeAtomically(
        dir / "a.png", std::vector<std::uint8_t>(garbage.begin(), garbage.end())));
    {
        testing_support::ErrorLines errors;
        EXPECT_FALSE(cache().decoded(dir / "a.png"));
        EXPECT_FALSE(cache().decoded(dir / "a.png"));
        EXPECT_FALSE(cache().decoded(dir / "none.png"));
        // One line per failed call: the repeated failure is reported again rather than remembered
        // in silence, and a missing file counts like an unreadable one.
        ASSERT_EQ(errors.lines.size(), 3u);
        EXPECT_NE(errors.lines[0].find((dir / "a.png").string()), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[2].find((dir / "none.png").string()), std::string::npos) << errors.lines[2];
    }
    ASSERT_TRUE(Texture(2, 2, kRed).savePng(dir / "a.png"));
    EXPECT_TRUE(cache().decoded(dir / "a.png"));
}

// Past the budget the least recently used picture goes, unless somebody still holds it.
TEST(PictureCacheDecoded, KeepsTheRecentPicturesWithinItsBudget) {
    const testing_support::TempFolder dir("inkfall-pictures");
    // A twelfth of the budget each, each its own colour so no two share bytes: two too many.
    static_assert(PictureCache::kKeptBytes == 12u << 20);
    // Decoded at 4 bytes per pixel, 1024 x 256 takes exactly 1 MiB, so 14 pictures exceed the 12
    // MiB budget by two.
    const int count = 14;
    const auto path = [&](int i) { return dir / (std::to_string(i) + ".png"); };
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(Texture(1024, 256, {static_cast<float>(i) / 16.0f, 0.5f, 0.5f, 1.0f}).savePng(path(i)));
    // A weak pointer keeps nothing alive, so it expires as soon as the cache lets go. The next
    // picture is held by a shared pointer for contrast.
    const std::weak_ptr<Texture> oldest = cache().decoded(path(0));
    const std::shared_ptr<Texture> held = cache().decoded(path(1));
    std::weak_ptr<Texture> recent;
    for (int i = 2; i < count; ++i) recent = cache().decoded(path(i));
    EXPECT_TRUE(oldest.expired()) << "the least recently used, held by nobody";
    EXPECT_EQ(cache().decoded(path(1)), held) << "still held, so still shared";
    // Nobody but the cache can be keeping this last picture alive.
    EXPECT_FALSE(recent.expired());
}

TEST(PictureCachePainted, PaintsEachKeyOnce) {
    int painted = 0;
    const auto paint = [&painted] {
        ++painted;
        return Sprite::fromTexture(std::make_shared<Texture>(2, 2, kRed));
    };
    // The cache outlives the test, so these keys must belong to it alone: a key painted earlier
    // would skip the function and leave the count short of 2.
    const auto a = cache().painted("test/painted-once-a", paint);
    EXPECT_EQ(cache().painted("test/painted-once-a", paint), a);
    const auto b = cache().painted("test/painted-once-b", paint);
    EXPECT_NE(b, a);
    EXPECT_EQ(painted, 2);
}

}  // namespace
