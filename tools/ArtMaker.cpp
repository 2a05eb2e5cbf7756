// Writes the pictures of the custom-shaped obstacles under assets/art: white silhouettes (the obstacle's
// type colour tints them) whose opaque pixels give the collider. Deterministic, so the files can be remade.
// Usage: art_maker OUTPUT_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "platform/render/Texture.h"

namespace {

using platform::Color;
using platform::Texture;

constexpr float kPixelsPerUnit = 100.0f;  // the level loader's scale for custom pictures

// Inside test in world units, origin at the picture's centre.
using Inside = std::function<bool(float x, float y)>;

// A soft grain so the rock reads as stone once tinted; it never touches the alpha the collider uses.
float grain(int x, int y) {
    const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    return 0.90f + 0.06f * static_cast<float>(h % 1000u) / 1000.0f;
}

Texture paint(float width, float height, const Inside& inside) {
    const int w = static_cast<int>(width * kPixelsPerUnit);
    const int h = static_cast<int>(height * kPixelsPerUnit);
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float wx = (static_cast<float>(x) + 0.5f) / kPixelsPerUnit - width * 0.5f;
            const float wy = (static_cast<float>(y) + 0.5f) / kPixelsPerUnit - height * 0.5f;
            if (!inside(wx, wy)) continue;
            // Lighter towards the top, as if lit from above.
            const float shade = std::min(1.0f, grain(x, y) + 0.08f * wy / height);
            t.setPixel(x, y, Color{shade, shade, shade, 1.0f});
        }
    return t;
}

// A lumpy boulder: a radius that wanders with a few fixed harmonics, flattened at the bottom.
bool boulder(float x, float y) {
    const float a = std::atan2(y / 0.75f, x);
    const float r = 0.62f + 0.05f * std::sin(3.0f * a + 0.4f) + 0.035f * std::sin(5.0f * a + 1.9f) +
                    0.02f * std::sin(9.0f * a + 0.7f);
    const float d = std::hypot(x, y / 0.75f);
    return d <= r && y >= -0.46f;
}

// A rock spur: a slab whose top falls from left to right, with a notch bitten out of its right end
// where a ball can come to rest.
bool spur(float x, float y) {
    const float top = 0.30f - 0.28f * x + 0.03f * std::sin(7.0f * x);
    const float bottom = -0.32f + 0.03f * std::sin(5.0f * x + 1.0f);
    if (y > top || y < bottom) return false;
    const bool notch = std::hypot(x - 0.62f, y - (0.30f - 0.28f * 0.62f)) < 0.24f;
    return !notch && std::abs(x) <= 0.9f - 0.04f * std::abs(y);
}

// A crag with a bowl worn into its top: a ball dropped on it comes to rest in the hollow. The left rim
// stands a little higher than the right one.
bool crag(float x, float y) {
    const float top = 0.40f - 0.10f * x + 0.02f * std::sin(6.0f * x + 0.5f);
    const float bottom = -0.45f + 0.02f * std::sin(4.0f * x);
    if (y > top || y < bottom || std::abs(x) > 0.8f - 0.05f * std::abs(y)) return false;
    return std::hypot(x, y - 0.45f) > 0.45f;
}

// A wobble along an outline so the new rocks do not look machine-cut.
float wobble(float t, float phase) {
    return 0.025f * std::sin(7.0f * t + phase) + 0.015f * std::sin(13.0f * t);
}

// An arch: a thick half ring standing on two feet, so a ball can roll under it and a stroke can lie on it.
bool arch(float x, float y) {
    const float ry = y + 0.45f;
    const float outer = std::hypot(x / 0.9f, ry / 0.9f);
    const float inner = std::hypot(x / 0.5f, ry / 0.55f);
    return ry >= 0.0f && outer <= 1.0f + wobble(x, 0.3f) && inner >= 1.0f;
}

// A mushroom rock: a wide cap on a narrow stem; the cap's rim overhangs on both sides.
bool mushroom(float x, float y) {
    const bool cap = std::hypot(x / 0.65f, (y - 0.3f) / 0.2f) <= 1.0f + wobble(x, 1.1f) && y >= 0.18f;
    const bool stem = std::abs(x + 0.03f * std::sin(6.0f * y)) <= 0.14f && y <= 0.3f && y >= -0.5f;
    return cap || stem;
}

// Three steps falling to the right, their edges worn round.
bool steps(float x, float y) {
    if (std::abs(x) > 0.8f || y < -0.5f) return false;
    const float step = std::floor((x + 0.8f) / (1.6f / 3.0f));
    const float top = 0.45f - 0.33f * step + wobble(x, 2.0f);
    return y <= top;
}

// A cradle: a rock whose top is hollowed into a deep cup that holds a ball.
bool cradle(float x, float y) {
    if (std::abs(x) > 0.7f || y < -0.4f || y > 0.4f + wobble(x, 0.7f)) return false;
    return std::hypot(x / 0.42f, (y - 0.4f) / 0.5f) > 1.0f;
}

// A spike: tall and narrow, its tip leaning a little to the left.
bool spike(float x, float y) {
    if (y < -0.7f || y > 0.7f) return false;
    const float half = 0.25f * (0.7f - y) / 1.4f + 0.02f;
    const float lean = -0.08f * (y + 0.7f) / 1.4f;
    return std::abs(x - lean) <= half + 0.5f * wobble(y, 0.4f);
}

bool save(const Texture& t, const std::filesystem::path& path) {
    if (t.savePng(path)) return true;
    std::fprintf(stderr, "art_maker: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_maker OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = save(paint(1.4f, 1.0f, boulder), dir / "rock.png");
    ok = save(paint(1.9f, 1.0f, spur), dir / "spur.png") && ok;
    ok = save(paint(1.7f, 1.0f, crag), dir / "crag.png") && ok;
    ok = save(paint(1.9f, 1.0f, arch), dir / "arch.png") && ok;
    ok = save(paint(1.4f, 1.1f, mushroom), dir / "mushroom.png") && ok;
    ok = save(paint(1.7f, 1.1f, steps), dir / "steps.png") && ok;
    ok = save(paint(1.5f, 0.9f, cradle), dir / "cradle.png") && ok;
    ok = save(paint(0.7f, 1.5f, spike), dir / "spike.png") && ok;
    return ok ? 0 : 1;
}
