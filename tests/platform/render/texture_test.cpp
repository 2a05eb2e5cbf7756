/*
 * Checks the PNG code, the pixel access and the resizing of Texture on small pictures whose bytes
 * can be worked out. Pictures go out through encodePng or savePng, come back through decodePng or
 * loadPng, and are compared byte by byte or pixel by pixel. Bad input, from garbage to forged
 * headers, has to come back as an empty result with exactly one logged line, which the tests read
 * from an ErrorLines object that must be made before the call it watches.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/store/Files.h"
#include "support/TempFolder.h"

using platform::Color;
using platform::PngFormat;
using platform::Texture;
using render_test::ErrorLines;
using render_test::sameColor;

namespace {

// Distinct pixels, including translucent and fully transparent ones with colour.
Texture patterned(int w, int h) {
    Texture t(w, h);
    std::span<std::uint8_t> bytes = t.pixels();
    // The i / 7 term moves the pattern on every seven bytes. Byte 7, for example, is 259 + 1,
    // which is cut to 4.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xff);
    return t;
}

std::vector<std::uint8_t> bytesOf(const Texture& t) { return {t.pixels().begin(), t.pixels().end()}; }

TEST(TexturePng, RoundTripKeepsEveryByteAndRowOrder) {
    // The sides differ, so a swapped width and height or an upside-down picture would not pass.
    const Texture original = patterned(7, 5);
    const auto png = original.encodePng();
    ASSERT_TRUE(png);
    const auto decoded = Texture::decodePng(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 7);
    EXPECT_EQ(decoded->height(), 5);
    EXPECT_EQ(bytesOf(*decoded), bytesOf(original));
}

TEST(TexturePng, RgbFileDropsAlphaAndKeepsColour) {
    Texture original(3, 2, {0.2f, 0.4f, 0.6f, 0.5f});
    // An invisible pixel keeps its red: dropping the alpha must not multiply it into the colour
    // first.
    original.setPixel(2, 1, {1.0f, 0.0f, 0.0f, 0.0f});
    const auto png = original.encodePng(PngFormat::Rgb);
    ASSERT_TRUE(png);
    const auto decoded = Texture::decodePng(*png);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(sameColor(decoded->getPixel(0, 0), {0.2f, 0.4f, 0.6f, 1.0f}, 0));
    EXPECT_TRUE(sameColor(decoded->getPixel(2, 1), {1.0f, 0.0f, 0.0f, 1.0f}, 0));
}

TEST(TexturePng, FileRoundTripReplacesAnOldFile) {
    const testing_support::TempFolder dir("inkfall-texture");
    const auto path = dir / "Level_3.png";
    ASSERT_TRUE(Texture(4, 4, {0.0f, 1.0f, 0.0f, 1.0f}).savePng(path));
    // Another size as well as other bytes, so nothing of the first file can pass for the second.
    const Texture second = patterned(6, 3);
    ASSERT_TRUE(second.savePng(path));
    const auto loaded = Texture::loadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(bytesOf(*loaded), bytesOf(second));
}

struct BadInput {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

std::vector<BadInput> badInputs() {
    const std::vector<std::uint8_t> png = *patterned(16, 16).encodePng();
    const std::vector<std::uint8_t> signature(png.begin(), png.begin() + 8);
    const std::vector<std::uint8_t> half(png.begin(),
                                         png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> corrupt = png;
    // The signature and the header chunk take the first 33 bytes and stay whole, so the damage
    // lies behind a good header. XOR with a non-zero value changes each byte it touches.
    for (std::size_t i = 40; i < corrupt.size() - 20; ++i) corrupt[i] ^= 0x5a;
    const std::string text = "this is not a picture at all";
    return {{"empty", {}},
            {"garbage", {text.begin(), text.end()}},
            {"signatureOnly", signature},
            {"truncated", half},
            {"corruptData", corrupt},
            {"bmpHeader", {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}}};
}

class TextureBadPng : public ::testing::TestWithParam<BadInput> {};

TEST_P(TextureBadPng, ReturnsEmptyWithOneTaggedErrorLine) {
    ErrorLines errors;
    EXPECT_FALSE(Texture::decodePng(GetParam().bytes));
    ASSERT_EQ(errors.lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(errors.lines[0].rfind("TEXTURE: ", 0), 0u) << errors.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Inputs, TextureBadPng, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return info.param.name; });

// Forged or huge pictures are refused before the decoder could spend gigabytes or wait on missing bytes.
struct OverLimit {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // part of the one error line
};

void PrintTo(const OverLimit& c, std::ostream* os) { *os << c.name; }

// The number goes in with its highest byte first, as PNG stores it: 20000 becomes 00 00 4E 20. The
// four bytes must already exist; nothing is appended.
void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
}

std::vector<OverLimit> overLimits() {
    const std::vector<std::uint8_t> small = *patterned(16, 16).encodePng();
    std::vector<std::uint8_t> forged = small;  // a 16x16 picture whose header says 20000x20000
    // The width is at byte 16, after the 8-byte signature and the header chunk's 4-byte length and
    // 4-byte type; the height follows at 20. Decoded at four bytes a pixel, this would take 1.6
    // GB.
    putBigEndian(forged, 16, 20000);
    putBigEndian(forged, 20, 20000);
    std::vector<std::uint8_t> claiming = small;  // cut after the header, the next chunk claiming 1.56 GB
    // The signature takes 8 bytes and the header chunk 25, so the next chunk's length is at 33;
    // only 64 bytes are left from there on.
    claiming.resize(33 + 64);
    putBigEndian(claiming, 33, 1'560'000'000u);
    const std::uint32_t side = Texture::kMaxPngSide;
    return {{"wider", *Texture(int(side) + 1, 1).encodePng(),
             std::to_string(side + 1) + "x1 pixels, over the limit"},
            {"forgedHeader", forged, "20000x20000 pixels, over the limit"},
            {"chunkBeyondTheEnd", claiming, "a chunk claims 1560000000 bytes, more than the file holds"}};
}

class TextureOverLimit : public ::testing::TestWithParam<OverLimit> {};

TEST_P(TextureOverLimit, IsRefusedInOneLineSayingWhy) {
    ErrorLines errors;
    EXPECT_FALSE(Texture::decodePng(GetParam().bytes));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("refused: " + GetParam().reason), std::string::npos) << errors.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Inputs, TextureOverLimit, ::testing::ValuesIn(overLimits()),
                         [](const auto& info) { return info.param.name; });

TEST(TexturePng, AFileOverTheLimitIsRefusedWithoutReadingItWhole) {
    const testing_support::TempFolder dir("inkfall-texture");
    const auto huge = dir / "huge.png";
    ASSERT_TRUE(platform::files::writeAtomically(huge, std::string_view("x")));
    // Grows the file to one byte over the limit. As it is no PNG either, the expected message also
    // shows that the size is checked before the format.
    std::filesystem::resize_file(huge, Texture::kMaxPngFileBytes + 1);
    ErrorLines errors;
    EXPECT_FALSE(Texture::loadPng(huge));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("huge.png: refused: larger than 64 MB"), std::string::npos)
        << errors.lines[0];
}

TEST(TexturePng, FileFailuresNameTheFile) {
    const testing_support::TempFolder dir("inkfall-texture");
    {
        ErrorLines errors;
        EXPECT_FALSE(Texture::loadPng(dir / "missing.png"));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("missing.png"), std::string::npos) << errors.lines[0];
    }
    {
        ErrorLines errors;
        ASSERT_TRUE(platform::files::writeAtomically(dir / "bad.png", std::string_view("not png")));
        EXPECT_FALSE(Texture::loadPng(dir / "bad.png"));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("bad.png"), std::string::npos) << errors.lines[0];
    }
    {
        ErrorLines errors;
        EXPECT_FALSE(Texture(2, 2).savePng(dir / "no-such-folder" / "out.png"));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("out.png"), std::string::npos) << errors.lines[0];
    }
}

TEST(TexturePixels, SetGetRoundsToBytesAndChangesVersion) {
    Texture t(4, 3);
    EXPECT_TRUE(sameColor(t.getPixel(3, 2), platform::kTransparent, 0));
    const auto before = t.version();
    // 2.0 is cut to 1, and 0.5 and 0.25 are rounded to bytes. Pixel (3, 2) starts at byte (2 * 4 +
    // 3) * 4 = 44 of 48.
    t.setPixel(3, 2, {1.0f, 0.5f, 0.25f, 2.0f});
    EXPECT_NE(t.version(), before);
    EXPECT_TRUE(sameColor(t.getPixel(3, 2), {1.0f, 0.5f, 0.25f, 1.0f}, 0));
    // Row 0 is the bottom: pixel (3, 2) is the last one in memory.
    EXPECT_EQ(t.pixels()[t.pixels().size() - 4], 255);

    // Going through float colours and back must give the same bytes, while the copy keeps an id of
    // its own.
    const std::vector<Color> all = t.getPixels();
    ASSERT_EQ(all.size(), 12u);
    Texture copy(4, 3);
    copy.setPixels(all);
    EXPECT_EQ(bytesOf(copy), bytesOf(t));
    EXPECT_NE(copy.id(), t.id());
}

TEST(TextureResize, ShrinkAveragesAndEnlargeInterpolates) {
    // A black left column and a white right one: shrunk to one pixel they average to 0.5.
    Texture t(2, 2, {0.0f, 0.0f, 0.0f, 1.0f});
    t.setPixel(1, 0, {1.0f, 1.0f, 1.0f, 1.0f});
    t.setPixel(1, 1, {1.0f, 1.0f, 1.0f, 1.0f});
    Texture shrunk = t;
    shrunk.resize(1, 1);
    EXPECT_TRUE(sameColor(shrunk.getPixel(0, 0), {0.5f, 0.5f, 0.5f, 1.0f}));

    Texture grown = t;
    grown.resize(8, 2);
    EXPECT_EQ(grown.width(), 8);
    EXPECT_TRUE(sameColor(grown.getPixel(0, 0), {0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(sameColor(grown.getPixel(7, 1), {1.0f, 1.0f, 1.0f, 1.0f}));
    // Between the two ends the brightness may rise or stay, but never fall.
    for (int x = 1; x < 8; ++x) EXPECT_GE(grown.getPixel(x, 0).r, grown.getPixel(x - 1, 0).r);
}

TEST(TextureResize, TransparentPixelsDoNotBleedTheirColour) {
    Texture t(4, 4, {1.0f, 0.0f, 0.0f, 0.0f});  // invisible red
    t.setPixel(0, 0, {0.0f, 0.0f, 1.0f, 1.0f});
    // The lower-left result pixel covers one opaque blue and three invisible red ones. Alpha is 1
    // / 4 = 0.25; the colour has to be weighted by alpha, so red counts for nothing, where a plain
    // average would give 0.75 red.
    t.resize(2, 2);
    const Color c = t.getPixel(0, 0);
    EXPECT_NEAR(c.a, 0.25f, 0.01f);
    EXPECT_TRUE(sameColor({c.r, c.g, c.b, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}));
}

}  // namespace
