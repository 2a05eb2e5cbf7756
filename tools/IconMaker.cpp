// Writes the program's icon: a sheet of paper with an ink stroke, the ball resting on it and the target
// beyond. Flat shapes, supersampled for smooth edges; deterministic, so the file can be remade.
// Usage: icon_maker OUTPUT.png [SIZE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/render/Texture.h"

namespace {

using platform::Color;

constexpr Color kPaper{0.97f, 0.94f, 0.86f, 1.0f};
constexpr Color kPaperEdge{0.80f, 0.74f, 0.62f, 1.0f};
constexpr Color kInk{0.16f, 0.22f, 0.40f, 1.0f};
constexpr Color kBall{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color kTarget{0.22f, 0.62f, 0.45f, 1.0f};
constexpr int kSamples = 4;  // per axis and pixel

// The stroke: the lower arc of a circle, a bowl that rises to the right.
constexpr float kArcX = 0.42f;
constexpr float kArcY = 1.02f;
constexpr float kArcRadius = 0.70f;
constexpr float kStrokeHalfWidth = 0.045f;
constexpr float kBallRadius = 0.095f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

bool insideRoundedSquare(float x, float y, float inset, float corner) {
    const float qx = std::max(std::abs(x - 0.5f) - (0.5f - inset - corner), 0.0f);
    const float qy = std::max(std::abs(y - 0.5f) - (0.5f - inset - corner), 0.0f);
    return length(qx, qy) <= corner;
}

bool onStroke(float x, float y) {
    if (x < 0.14f || x > 0.86f || y > kArcY - 0.3f) return false;
    return std::abs(length(x - kArcX, y - kArcY) - kArcRadius) <= kStrokeHalfWidth;
}

// Resting on the stroke at x = 0.30, on the side towards the arc's centre.
bool onBall(float x, float y) {
    const float px = 0.30f;
    const float py = kArcY - std::sqrt(kArcRadius * kArcRadius - (px - kArcX) * (px - kArcX));
    const float nx = (kArcX - px) / kArcRadius;
    const float ny = (kArcY - py) / kArcRadius;
    const float lift = kStrokeHalfWidth + kBallRadius;
    return length(x - (px + nx * lift), y - (py + ny * lift)) <= kBallRadius;
}

bool onTarget(float x, float y) {
    const float d = length(x - 0.74f, y - 0.66f);
    return d <= 0.035f || (d >= 0.065f && d <= 0.10f);
}

std::optional<Color> sample(float x, float y) {
    if (!insideRoundedSquare(x, y, 0.03f, 0.17f)) return std::nullopt;
    if (onBall(x, y)) return kBall;
    if (onStroke(x, y)) return kInk;
    if (onTarget(x, y)) return kTarget;
    if (!insideRoundedSquare(x, y, 0.05f, 0.15f)) return kPaperEdge;
    return kPaper;
}

// The average of the samples, with coverage as alpha so the corners blend into any panel.
Color pixel(int px, int py, int size) {
    float r = 0, g = 0, b = 0, covered = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / static_cast<float>(size);
            const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / static_cast<float>(size);
            const auto c = sample(x, y);
            if (!c) continue;
            r += c->r;
            g += c->g;
            b += c->b;
            covered += 1.0f;
        }
    if (covered == 0.0f) return platform::kTransparent;
    return {r / covered, g / covered, b / covered, covered / (kSamples * kSamples)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: icon_maker OUTPUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc == 3 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "icon_maker: SIZE must be 16..1024\n");
        return 2;
    }
    platform::Texture icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) icon.setPixel(x, y, pixel(x, y, size));
    if (!icon.savePng(argv[1])) return 1;
    return 0;
}
