// The play field's colours tell ball, edges, target and both obstacle kinds apart on the paper, also as
// seen with protanopia and deuteranopia (simulated with the full-severity matrices of Machado, Oliveira and
// Fernandes 2009 on linear RGB), measured as CIE76 colour difference in Lab.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "level/Obstacle.h"
#include "scenes/Art.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

// Far enough apart to tell at a glance, not only side by side.
constexpr double kMinDifference = 25.0;
// Lightness apart (CIE L*, 0..100) where hue may not help.
constexpr double kMinLightnessDifference = 20.0;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Triple seenAs(const Matrix& m, platform::Color c) {
    const Triple rgb{linear(c.r), linear(c.g), linear(c.b)};
    Triple out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

Triple lab(const Triple& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double difference(const Matrix& vision, platform::Color a, platform::Color b) {
    const Triple p = lab(seenAs(vision, a));
    const Triple q = lab(seenAs(vision, b));
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Vision {
    const char* name;
    Matrix matrix;
};

class Palette : public testing::TestWithParam<Vision> {};

TEST_P(Palette, EveryPairOfPlayFieldColoursStaysApart) {
    struct Named {
        const char* name;
        platform::Color color;
    };
    const std::vector<Named> colours{{"paper", Art::kPaper},
                                     {"ball", Art::kBall},
                                     {"edges", Art::kEdge},
                                     {"target", Art::kTarget},
                                     {"green obstacle", Obstacle::kGreenColor},
                                     {"yellow obstacle", Art::kYellowObstacle}};
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_GE(difference(GetParam().matrix, colours[i].color, colours[j].color), kMinDifference)
                << colours[i].name << " and " << colours[j].name;
}

// Red and green fall together for these players, so hue alone cannot part the target from the yellow
// obstacles or from the edges: lightness must. The edges' stripes must also differ in lightness, so the
// frame reads as a pattern whatever its colours turn into.
TEST_P(Palette, TargetEdgesAndYellowObstaclesDifferInLightness) {
    struct Pair {
        const char* name;
        platform::Color a, b;
    };
    const Pair pairs[] = {{"target and yellow obstacle", Art::kTarget, Art::kYellowObstacle},
                          {"target and edges", Art::kTarget, Art::kEdge},
                          {"edges and yellow obstacle", Art::kEdge, Art::kYellowObstacle},
                          {"edges' two stripes", Art::kEdge, Art::kEdgeStripe}};
    for (const Pair& p : pairs)
        EXPECT_GE(std::abs(lab(seenAs(GetParam().matrix, p.a))[0] - lab(seenAs(GetParam().matrix, p.b))[0]),
                  kMinLightnessDifference)
            << p.name;
}

// The simulation itself: grey stays grey, and red and green collapse together for both deficiencies.
TEST(PaletteSimulation, KeepsGreysAndMergesRedWithGreen) {
    const platform::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const platform::Color red{0.8f, 0.3f, 0.2f, 1.0f};
    const platform::Color green{0.35f, 0.55f, 0.2f, 1.0f};
    for (const Matrix& m : {kProtanopia, kDeuteranopia}) {
        const Triple g = seenAs(m, grey);
        EXPECT_NEAR(g[0], g[1], 1e-3);
        EXPECT_NEAR(g[1], g[2], 1e-3);
        EXPECT_LT(difference(m, red, green), difference(kNormal, red, green) / 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Visions, Palette,
                         testing::Values(Vision{"Normal", kNormal}, Vision{"Protanopia", kProtanopia},
                                         Vision{"Deuteranopia", kDeuteranopia}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
