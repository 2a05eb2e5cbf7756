/*
 * Paints the play screen's icons pixel by pixel from signed distances. A public function names its
 * picture, size and colour to `once`, which builds a cache key and hands the process-wide picture
 * cache a maker to paint it with. The maker runs `draw`, which calls a paint function at every
 * pixel centre; the paint turns shape distances into soft-edged opacity through `coverage` and
 * layers colours with `mix`. Shapes combine by arithmetic: `min` joins two, `max` intersects them,
 * and `max` with a negated distance cuts one out.
 */
#include "scenes/PlayScreenArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/render/PictureCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace PlayScreenArt {
namespace {

using platform::Color;
using platform::Vector2;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Signed distances (negative inside) in the unit square -1..1.
using Shape = float (*)(float x, float y);

float coverage(float distance, int size) { return std::clamp(0.5f - distance * size * 0.5f, 0.0f, 1.0f); }

// Projects the point onto the line a-b and clamps to the ends, which makes the ends round. The two
// points must differ, as their squared distance is the divisor.
float segment(float x, float y, Vector2 a, Vector2 b, float halfWidth) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy) - halfWidth;
}

// Distance to a closed outline, negative inside (even-odd).
float polygon(float x, float y, const std::vector<Vector2>& p) {
    float d = 1e9f;
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the closing edge is included without
    // repeating the first point.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        d = std::min(d, segment(x, y, p[j], p[i], 0.0f));
        // The first test passes only for edges whose ends lie on opposite sides of `y`, so the
        // division after it never meets a level edge.
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float box(float x, float y, float cx, float cy, float hw, float hh) {
    const float dx = std::abs(x - cx) - hw;
    const float dy = std::abs(y - cy) - hh;
    // Outside, the first term is the distance to the nearest side or corner; inside it is zero and
    // the second gives the negative depth to the nearest side.
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// Ten points, 36 degrees apart from straight up, alternate between the two radii. The whole
// outline sits 0.04 lower than the centre.
std::vector<Vector2> starOutline(float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < 10; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
        const float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a) - 0.04f});
    }
    return p;
}

float house(float x, float y) {
    static const std::vector<Vector2> roof{{-0.62f, 0.02f}, {0.0f, 0.58f}, {0.62f, 0.02f}};
    const float body = box(x, y, 0.0f, -0.22f, 0.40f, 0.30f);
    const float door = box(x, y, 0.0f, -0.32f, 0.11f, 0.21f);
    // Roof and body are joined before the door is cut out. The door reaches down to -0.53, just
    // past the body's foot at -0.52, so it is open at the bottom.
    return std::max(std::min(polygon(x, y, roof), body), -door);
}

// A ring open at the top right, with an arrow head at its upper end pointing along it.
float circularArrow(float x, float y) {
    const float r = std::hypot(x, y);
    const float angle = std::atan2(y, x);
    float ring = std::abs(r - 0.46f) - 0.10f;
    // Any large positive distance means no coverage, so this blanks the ring between -0.2 and 1.2
    // rad.
    if (angle > -0.2f && angle < 1.2f) ring = 1.0f;
    // The ring's end at 1.2 rad; the head points clockwise from there (towards the gap).
    const Vector2 end{0.46f * std::cos(1.2f), 0.46f * std::sin(1.2f)};
    const Vector2 along{std::sin(1.2f), -std::cos(1.2f)};
    const Vector2 out{std::cos(1.2f), std::sin(1.2f)};
    const std::vector<Vector2> head{{end.x + out.x * 0.26f, end.y + out.y * 0.26f},
                                    {end.x + along.x * 0.34f, end.y + along.y * 0.34f},
                                    {end.x - out.x * 0.26f, end.y - out.y * 0.26f}};
    return std::min(ring, polygon(x, y, head));
}

float gear(float x, float y) {
    const float r = std::hypot(x, y);
    const float a = std::atan2(y, x);
    // The cosine peaks eight times per turn, giving eight teeth; the 0.2 threshold makes each
    // tooth a little narrower than the gap beside it.
    const float teeth = std::cos(a * 8.0f) > 0.2f ? 0.60f : 0.46f;
    return std::max(r - teeth, 0.20f - r);
}

float bulb(float x, float y) {
    const float glass = std::hypot(x, y - 0.16f) - 0.40f;
    static const std::vector<Vector2> neck{
        {-0.24f, -0.12f}, {0.24f, -0.12f}, {0.16f, -0.36f}, {-0.16f, -0.36f}};
    const float base = std::min(box(x, y, 0.0f, -0.45f, 0.15f, 0.04f), box(x, y, 0.0f, -0.56f, 0.10f, 0.04f));
    return std::min({glass, polygon(x, y, neck), base});
}

// Badge and triangle are placed in the whole icon's coordinates, not the shrunken glyph's.
float playBadge(float x, float y) { return std::hypot(x - 0.52f, y + 0.50f) - 0.36f; }
float playTriangle(float x, float y) {
    static const std::vector<Vector2> t{{0.42f, -0.36f}, {0.70f, -0.50f}, {0.42f, -0.64f}};
    return polygon(x, y, t);
}

// A drop: a disc below, narrowing to a point above.
float drop(float x, float y) {
    const float body = std::hypot(x, y + 0.28f) - 0.58f;
    static const std::vector<Vector2> tip{{-0.50f, -0.02f}, {0.0f, 0.92f}, {0.50f, -0.02f}};
    return std::min(body, polygon(x, y, tip));
}

template <class Paint>
std::shared_ptr<platform::Sprite> draw(int size, Paint paint) {
    auto texture = std::make_shared<platform::Texture>(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Samples at pixel centres keep the picture symmetric: with `size` 4, x runs -0.75,
            // -0.25, 0.25, 0.75.
            const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            texture->setPixel(px, py, paint(x, y));
        }
    return platform::Sprite::fromTexture(texture, {0.5f, 0.5f}, static_cast<float>(size));
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A disc in the button colour with the glyph in white; shown untinted.
std::shared_ptr<platform::Sprite> roundIcon(Shape glyph, int size) {
    return draw(size, [glyph, size](float x, float y) {
        const float disc = coverage(std::hypot(x, y) - 0.97f, size);
        // Dividing the coordinates shrinks the glyph to 62 percent; multiplying the distance back
        // keeps its edge one pixel soft.
        const float mark = coverage(glyph(x / 0.62f, y / 0.62f) * 0.62f, size);
        const Color base = mix(kButton, kWhite, mark);
        // Only the disc sets the opacity, so the colour stays full under the soft rim.
        return Color{base.r, base.g, base.b, disc};
    });
}

std::shared_ptr<platform::Sprite> solid(Shape shape, int size, Color color) {
    return draw(size, [shape, size, color](float x, float y) {
        return Color{color.r, color.g, color.b, color.a * coverage(shape(x, y), size)};
    });
}

// One picture per name, size and colour for the whole process.
template <class Make>
std::shared_ptr<platform::Sprite> once(const char* name, int size, Color color, Make make) {
    const auto channel = [](float c) {
        return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    char key[64];
    // The name alone tells apart shapes of equal size and colour, so it must be unique;
    // `homeIcon(130)` gives "play/home/130/388599ff". Colours that round to the same bytes share a
    // key. The colour passed must be the one painted, or a changed colour would not change the
    // key.
    std::snprintf(key, sizeof key, "play/%s/%d/%02x%02x%02x%02x", name, size, channel(color.r),
                  channel(color.g), channel(color.b), channel(color.a));
    return platform::PictureCache::process().painted(key, make);
}

float starShape(float x, float y) {
    static const std::vector<Vector2> outline = starOutline(0.95f, 0.42f);
    // Subtracting 0.02 grows the star by that much and rounds its points.
    return polygon(x, y, outline) - 0.02f;
}

float disc(float x, float y) { return std::hypot(x, y) - 0.95f; }

}  // namespace

std::shared_ptr<platform::Sprite> homeIcon(int size) {
    return once("home", size, kButton, [size] { return roundIcon(house, size); });
}
std::shared_ptr<platform::Sprite> restartIcon(int size) {
    return once("restart", size, kButton, [size] { return roundIcon(circularArrow, size); });
}
std::shared_ptr<platform::Sprite> settingsIcon(int size) {
    return once("settings", size, kButton, [size] { return roundIcon(gear, size); });
}
std::shared_ptr<platform::Sprite> hintIcon(int size) {
    return once("hint", size, kButton, [size] { return roundIcon(bulb, size); });
}

std::shared_ptr<platform::Sprite> hintVideoIcon(int size) {
    return once("hintVideo", size, kButton, [size] {
        return draw(size, [size](float x, float y) {
            const float disc = coverage(std::hypot(x, y) - 0.97f, size);
            // The offsets move the bulb about 0.07 left and 0.06 up, making room for the badge at
            // the lower right.
            const float mark = coverage(bulb(x / 0.62f + 0.12f, y / 0.62f - 0.10f) * 0.62f, size);
            Color c = mix(kButton, kWhite, mark);
            const float badge = coverage(playBadge(x, y), size);
            c = mix(c, kStar, badge);
            c = mix(c, kWhite, coverage(playTriangle(x, y), size));
            // The badge reaches about 1.08 from the centre, past the disc's 0.97, so the larger
            // opacity keeps its overhang visible.
            return Color{c.r, c.g, c.b, std::max(disc, badge)};
        });
    });
}

std::shared_ptr<platform::Sprite> highlightRing(int size) {
    return once("highlight", size, kHighlight, [size] {
        return draw(size, [size](float x, float y) {
            const float r = std::hypot(x, y);
            const float ring = coverage(std::abs(r - 0.86f) - 0.07f, size);
            // The glow falls from half opacity at radius 0.86 to nothing at 0.72 and 1.00, so it
            // ends before the picture's border cuts it.
            const float glow = std::clamp(1.0f - std::abs(r - 0.86f) / 0.14f, 0.0f, 1.0f) * 0.5f;
            return Color{kHighlight.r, kHighlight.g, kHighlight.b, std::max(ring, glow)};
        });
    });
}

std::shared_ptr<platform::Sprite> star(int size, Color color) {
    return once("star", size, color, [size, color] { return solid(starShape, size, color); });
}

std::shared_ptr<platform::Sprite> starBurst(int size) {
    return once("starBurst", size, kStar, [size] {
        return draw(size, [](float x, float y) {
            const float r = std::hypot(x, y);
            // Twelve rays, each swinging between 0 and 1. With the fade at radius 0.5, opacity is
            // about 0.21 on a ray and 0.06 between rays.
            const float rays = 0.5f + 0.5f * std::cos(std::atan2(y, x) * 12.0f);
            const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
            return Color{kStar.r, kStar.g, kStar.b,
                         std::clamp(fade * fade * (0.25f + 0.6f * rays), 0.0f, 1.0f)};
        });
    });
}

std::shared_ptr<platform::Sprite> dot(int size, Color color) {
    return once("dot", size, color, [size, color] { return solid(disc, size, color); });
}

std::shared_ptr<platform::Sprite> inkDrop(int size) {
    return once("inkDrop", size, kInkFill, [size] { return solid(drop, size, kInkFill); });
}

}  // namespace PlayScreenArt
