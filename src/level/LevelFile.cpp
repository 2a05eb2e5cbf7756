/*
 * Turns level JSON into LevelData and back. readLevelFile parses the text without exceptions, then
 * walks it with one Reader that keeps the first problem and lets later reads fall through to
 * defaults, so a single test at the end decides whether the level is returned. Obstacles are read
 * before pins, because a pin's index is checked against the obstacles already read. writeLevelFile
 * emits the same field names, omitting a few values that the reader supplies itself when they are
 * absent.
 */
#include "level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "level/DashedPicture.h"
#include "level/ObstacleShapeKind.h"
#include "progress/Log.h"

namespace {

using Json = nlohmann::json;

// Coordinates and sizes beyond this many world units belong to no level (the play area is about 5 x 8);
// far larger ones overflow the physics and the clipper's integer grid.
constexpr double kWorldLimit = 100.0;
// An obstacle outline of more points belongs to no level (the packaged ones have three); past it, its
// convex decomposition would no longer stay within a few milliseconds.
constexpr std::size_t kMostPolygonPoints = 2048;

// The value as the game will hold it: a double may be finite where its float is not.
std::optional<float> finiteFloat(double value) {
    // 1e39, for example, is an ordinary double but lies beyond the float range, so the test has to
    // come after the conversion.
    const auto f = static_cast<float>(value);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

// The limit itself still counts as inside: 100 and -100 pass.
bool inWorld(float value) { return std::fabs(value) <= kWorldLimit; }

// Why a hint polyline is too big to lay out as a dashed picture, or empty when it is not. Summed in double so
// no size overflows on the way.
std::string hintTooBig(const std::vector<platform::Vector2>& points) {
    // No points means nothing to measure, and points[0] below needs at least one. This is also the
    // case after a failed read, where the first problem already stands.
    if (points.empty()) return {};
    double length = 0.0;
    double loX = points[0].x, hiX = points[0].x, loY = points[0].y, hiY = points[0].y;
    for (std::size_t i = 0; i < points.size(); ++i) {
        loX = std::min<double>(loX, points[i].x);
        hiX = std::max<double>(hiX, points[i].x);
        loY = std::min<double>(loY, points[i].y);
        hiY = std::max<double>(hiY, points[i].y);
        if (i > 0)
            length +=
                std::hypot(double(points[i].x) - points[i - 1].x, double(points[i].y) - points[i - 1].y);
    }
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (hiX - loX > DashedPicture::kMaxExtent || hiY - loY > DashedPicture::kMaxExtent)
        return "wider or taller than " + whole(DashedPicture::kMaxExtent) + " units";
    if (std::floor(length / DashedPicture::kPeriod) + 1.0 > DashedPicture::kMaxDashes)
        return "more than " + whole(DashedPicture::kMaxDashes) + " dashes long";
    return {};
}

// Reports the first problem found; every read after it is a no-op so parsing can simply run on.
class Reader {
public:
    bool failed() const { return failed_; }
    // "field: reason" of the problem found, empty while none is.
    const std::string& problem() const { return problem_; }

    // The first problem wins. Reads that follow a failure hand back fallbacks, and complaints
    // about those values must not replace the real cause.
    void fail(const std::string& field, const std::string& reason) {
        if (failed_) return;
        failed_ = true;
        problem_ = field + ": " + reason;
    }

    // Null means absent or already failed, and callers answer both with their fallback. The
    // pointer leads into the parsed document, so it is good only while that document lives.
    const Json* member(const Json& object, const std::string& path, const char* key, bool required) {
        if (failed_) return nullptr;
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // Catches a misspelt optional field, which would otherwise go unnoticed while its default took
    // effect. It stops at the first unknown key.
    void onlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> keys) {
        for (auto it = object.begin(); it != object.end() && !failed_; ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(join(path, it.key().c_str()), "unknown field");
        }
    }

    // The fallback stands in for an absent field without complaint; for a value of the wrong kind
    // it is returned too, but the reader is then failed and the level will be refused.
    float number(const Json& object, const std::string& path, const char* key, float fallback,
                 bool required = false) {
        const Json* v = member(object, path, key, required);
        if (!v) return fallback;
        if (!v->is_number()) {
            fail(join(path, key), "not a number");
            return fallback;
        }
        const auto f = finiteFloat(v->get<double>());
        if (!f) {
            fail(join(path, key), "not a finite number");
            return fallback;
        }
        return *f;
    }

    // A length or coordinate of the world: finite and within the world's range.
    float extent(const Json& object, const std::string& path, const char* key, float fallback) {
        // If number has failed, its fallback is what gets range-checked here, and a second failure
        // would change nothing.
        const float f = number(object, path, key, fallback);
        if (!inWorld(f)) fail(join(path, key), "outside the world (beyond " + limitText() + " units)");
        return f;
    }

    bool boolean(const Json& object, const std::string& path, const char* key, bool fallback) {
        const Json* v = member(object, path, key, false);
        if (!v) return fallback;
        // Only the JSON literals count; 0, 1 or a quoted "true" is refused.
        if (!v->is_boolean()) {
            fail(join(path, key), "not true or false");
            return fallback;
        }
        return v->get<bool>();
    }

    std::string text(const Json& object, const std::string& path, const char* key, bool required = false) {
        const Json* v = member(object, path, key, required);
        if (!v) return {};
        // An empty text is refused even for an optional field, so an empty result tells the caller
        // that the field was absent or the read failed.
        if (!v->is_string() || v->get<std::string>().empty()) {
            fail(join(path, key), "not a non-empty text");
            return {};
        }
        return v->get<std::string>();
    }

    template <class Enum>
    Enum choice(const Json& object, const std::string& path, const char* key, Enum fallback,
                std::initializer_list<std::pair<const char*, Enum>> options) {
        const Json* v = member(object, path, key, false);
        if (!v) return fallback;
        // Names must match exactly, including case. A value that is not a string skips the search
        // and gets the same message, such as "not one of green, yellow".
        if (v->is_string())
            for (auto& [name, value] : options)
                if (v->get<std::string>() == name) return value;
        std::string allowed;
        for (auto& [name, value] : options) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
        fail(join(path, key), "not one of " + allowed);
        return fallback;
    }

    platform::Vector2 point(const Json& v, const std::string& path) {
        if (failed_) return {};
        // The size is tested before the elements, so v[0] and v[1] are touched only when both
        // exist.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            fail(path, "not a point [x, y]");
            return {};
        }
        const auto x = finiteFloat(v[0].get<double>());
        const auto y = finiteFloat(v[1].get<double>());
        if (!x || !y) {
            fail(path, "not a finite point");
            return {};
        }
        if (!inWorld(*x) || !inWorld(*y)) fail(path, "outside the world (beyond " + limitText() + " units)");
        return {*x, *y};
    }

    // Points have no default: an absent one fails as "missing", and the value returned then is
    // only a filler.
    platform::Vector2 pointField(const Json& object, const std::string& path, const char* key) {
        const Json* v = member(object, path, key, true);
        return v ? point(*v, join(path, key)) : platform::Vector2{};
    }

    std::vector<platform::Vector2> points(const Json& object, const std::string& path, const char* key,
                                          std::size_t minimum) {
        const Json* v = member(object, path, key, true);
        if (!v) return {};
        const std::string field = join(path, key);
        if (!v->is_array()) {
            fail(field, "not a list of points");
            return {};
        }
        std::vector<platform::Vector2> result;
        // The index goes into the path, so a bad third point is reported as
        // "obstacles[0].points[2]". The loop ends at the first bad point, after pushing the filler
        // that point() returned for it.
        for (std::size_t i = 0; i < v->size() && !failed_; ++i)
            result.push_back(point((*v)[i], field + "[" + std::to_string(i) + "]"));
        // After a bad point the list may be short as well, but that complaint is dropped because
        // the reader has already failed.
        if (result.size() < minimum) fail(field, "fewer than " + std::to_string(minimum) + " points");
        return result;
    }

    // Lists are optional. Null covers both absent and not a list, and the callers then read no
    // elements.
    const Json* list(const Json& object, const std::string& path, const char* key) {
        const Json* v = member(object, path, key, false);
        if (v && !v->is_array()) {
            fail(join(path, key), "not a list");
            return nullptr;
        }
        return v;
    }

    // Also false when something failed earlier, so a caller that returns on false stops at once in
    // either case.
    bool object(const Json& v, const std::string& path) {
        if (failed_) return false;
        if (!v.is_object()) fail(path, "not an object");
        return !failed_;
    }

    // Through int, so that messages say 100 and not 100.000000.
    static std::string limitText() { return std::to_string(static_cast<int>(kWorldLimit)); }

    // Fields of the root have an empty path and appear bare, as "character"; nested ones get a
    // dot, as "hint.type".
    static std::string join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }

private:
    std::string problem_;
    bool failed_ = false;
};

// The shape words come from the shape table, so a new shape is known here as soon as it has an entry.
ObstacleShape readShape(Reader& r, const Json& j, const std::string& path) {
    const Json* v = r.member(j, path, "shape", false);
    // An obstacle without a shape is a square, which matches the default in LevelData::Obstacle.
    if (!v) return ObstacleShape::Square;
    if (v->is_string())
        if (const ObstacleShapeKind* kind = obstacleShapeNamed(v->get<std::string>())) return kind->shape;
    r.fail(Reader::join(path, "shape"), "not one of " + obstacleShapeNames());
    return ObstacleShape::Square;
}

LevelData::Obstacle readObstacle(Reader& r, const Json& j, const std::string& path) {
    LevelData::Obstacle o;
    if (!r.object(j, path)) return o;
    // Every shape's fields are allowed here, but the switch below reads only those of the chosen
    // shape: a circle that carries "size" is accepted and its size is not read.
    r.onlyKeys(j, path, {"type", "shape", "position", "angle", "size", "radius", "points", "picture"});
    o.type = r.choice(j, path, "type", ObstacleType::Green,
                      {{"green", ObstacleType::Green}, {"yellow", ObstacleType::Yellow}});
    o.shape = readShape(r, j, path);
    o.position = r.pointField(j, path, "position");
    o.angle = r.number(j, path, "angle", 0.0f);
    switch (o.shape) {
        case ObstacleShape::Square:
            // The const [] of the JSON library must not be given a missing key, so contains has to
            // come first. Without the field the default of 1 x 1 stays.
            if (j.contains("size")) o.size = r.point(j["size"], Reader::join(path, "size"));
            if (o.size.x <= 0.0f || o.size.y <= 0.0f) r.fail(Reader::join(path, "size"), "not positive");
            break;
        case ObstacleShape::Circle:
            o.radius = r.extent(j, path, "radius", 0.5f);
            if (o.radius <= 0.0f) r.fail(Reader::join(path, "radius"), "not positive");
            break;
        case ObstacleShape::Polygon:
            // Three points are the fewest that enclose an area; the upper limit can be tested only
            // once the list has been read.
            o.points = r.points(j, path, "points", 3);
            if (o.points.size() > kMostPolygonPoints)
                r.fail(Reader::join(path, "points"),
                       "more than " + std::to_string(kMostPolygonPoints) + " points");
            break;
        case ObstacleShape::Custom:
            // Only the name is checked, for being a non-empty text; whether such a picture exists
            // is not tested here.
            o.picture = r.text(j, path, "picture", true);
            break;
        case ObstacleShape::None:
            break;
    }
    return o;
}

LevelData::HintStroke readStroke(Reader& r, const Json& j, const std::string& path) {
    LevelData::HintStroke s;
    if (!r.object(j, path)) return s;
    r.onlyKeys(j, path, {"points", "picture", "reverse"});
    s.reverse = r.boolean(j, path, "reverse", false);
    // A stroke has exactly one source. Both together are refused, and with neither, the points
    // read below fails as "missing".
    if (j.contains("picture")) {
        if (j.contains("points")) r.fail(path, "has both points and picture");
        s.picture = r.text(j, path, "picture", true);
        return s;
    }
    s.points = r.points(j, path, "points", 2);
    if (const std::string tooBig = hintTooBig(s.points); !tooBig.empty())
        r.fail(Reader::join(path, "points"), tooBig);
    return s;
}

// Without a hint the level keeps the LevelData defaults: manual, 0.5 and 2.0, the same values used
// below for single absent fields.
void readHint(Reader& r, const Json& root, LevelData& level) {
    const Json* hint = r.member(root, "", "hint", false);
    if (!hint || !r.object(*hint, "hint")) return;
    r.onlyKeys(*hint, "hint", {"type", "intervalTime", "clipTime", "strokes"});
    level.tutorialType = r.choice(*hint, "hint", "type", TutorialType::Manual,
                                  {{"auto", TutorialType::Auto}, {"manual", TutorialType::Manual}});
    level.intervalTime = r.number(*hint, "hint", "intervalTime", 0.5f);
    level.clipTime = r.number(*hint, "hint", "clipTime", 2.0f);
    // The two limits differ: an interval of 0 is allowed, a clip time of 0 is not.
    if (level.intervalTime < 0.0f) r.fail("hint.intervalTime", "negative");
    if (level.clipTime <= 0.0f) r.fail("hint.clipTime", "not positive");
    if (const Json* strokes = r.list(*hint, "hint", "strokes"))
        for (std::size_t i = 0; i < strokes->size() && !r.failed(); ++i)
            level.hint.push_back(readStroke(r, (*strokes)[i], "hint.strokes[" + std::to_string(i) + "]"));
}

}  // namespace

// Adds the file name and the log line to readLevelFile's result; callers that want to show the
// problem themselves use that one directly.
std::optional<LevelData> parseLevelFile(std::string_view text, std::string_view fileName) {
    std::string problem;
    auto level = readLevelFile(text, problem);
    if (!level) Log::e("LEVEL", std::string(fileName) + ": " + problem);
    return level;
}

std::optional<LevelData> readLevelFile(std::string_view text, std::string& problem) {
    Reader r;
    // The only place that writes `problem`, so a successful read leaves the caller's string as it
    // was.
    const auto refused = [&] {
        problem = r.problem();
        return std::nullopt;
    };
    // The false turns exceptions off: a syntax error comes back as a discarded value, which the
    // next test picks up.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        r.fail("(file)", "not valid JSON");
        return refused();
    }
    if (!r.object(root, "(file)")) return refused();
    r.onlyKeys(root, "", {"schemaVersion", "name", "character", "target", "obstacles", "pins", "hint"});
    const Json* version = r.member(root, "", "schemaVersion", true);
    // The version must be written as an integer: 1 passes, 1.0 does not. A missing one has already
    // failed in member, hence the null test.
    if (version &&
        (!version->is_number_integer() || version->get<std::int64_t>() != LevelData::kSchemaVersion))
        r.fail("schemaVersion", "not " + std::to_string(LevelData::kSchemaVersion));

    LevelData level;
    if (root.contains("name")) level.name = r.text(root, "", "name");
    level.character = r.pointField(root, "", "character");
    level.target = r.pointField(root, "", "target");
    if (const Json* obstacles = r.list(root, "", "obstacles"))
        for (std::size_t i = 0; i < obstacles->size() && !r.failed(); ++i)
            level.obstacles.push_back(
                readObstacle(r, (*obstacles)[i], "obstacles[" + std::to_string(i) + "]"));
    if (const Json* pins = r.list(root, "", "pins"))
        for (std::size_t i = 0; i < pins->size() && !r.failed(); ++i) {
            const std::string path = "pins[" + std::to_string(i) + "]";
            const Json& pin = (*pins)[i];
            // A pin that is not an object has nothing to read; the break leaves the loop with the
            // reader failed.
            if (!r.object(pin, path)) break;
            r.onlyKeys(pin, path, {"position", "obstacle"});
            LevelData::Pin p;
            p.position = r.pointField(pin, path, "position");
            const Json* index = r.member(pin, path, "obstacle", true);
            // With three obstacles, 0 to 2 are valid. A level without obstacles therefore cannot
            // have a pin.
            if (index && (!index->is_number_integer() || index->get<long>() < 0 ||
                          index->get<std::size_t>() >= level.obstacles.size()))
                r.fail(path + ".obstacle", "not the index of an obstacle");
            else if (index)
                p.obstacle = index->get<int>();
            level.pins.push_back(p);
        }
    readHint(r, root, level);
    // The one test for all reads since the root was checked. After a failure `level` may hold
    // fillers and cut-off lists, so it is dropped whole.
    if (r.failed()) return refused();
    return level;
}

namespace {

// The shortest decimal that reads back as `value`, held as the double of that decimal, so the file shows
// 0.1 and not 0.10000000149011612.
Json shortest(float value) {
    char text[32];
    // Tries more digits until the text reads back as the same float; nine significant digits are
    // enough for every finite float. 0.1 stops at one digit, while a third needs eight:
    // 0.33333334.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Read back as a double, because widening the float itself would bring the long tail into the
    // file.
    return std::strtod(text, nullptr);
}

Json point(platform::Vector2 p) { return Json::array({shortest(p.x), shortest(p.y)}); }

Json pointList(const std::vector<platform::Vector2>& points) {
    Json list = Json::array();
    for (const platform::Vector2& p : points) list.push_back(point(p));
    return list;
}

Json obstacleJson(const LevelData::Obstacle& o) {
    // The shape name comes from the table that readShape searches, so both directions use the same
    // words.
    Json j = {{"type", o.type == ObstacleType::Yellow ? "yellow" : "green"},
              {"shape", std::string(obstacleShapeKind(o.shape).name)},
              {"position", point(o.position)}};
    // Left out at 0, which is what the reader assumes for an absent angle.
    if (o.angle != 0.0f) j["angle"] = shortest(o.angle);
    switch (o.shape) {
        case ObstacleShape::Square: j["size"] = point(o.size); break;
        case ObstacleShape::Circle: j["radius"] = shortest(o.radius); break;
        case ObstacleShape::Polygon: j["points"] = pointList(o.points); break;
        case ObstacleShape::Custom: j["picture"] = o.picture; break;
        case ObstacleShape::None: break;
    }
    return j;
}

Json hintJson(const LevelData& level) {
    Json strokes = Json::array();
    for (const LevelData::HintStroke& s : level.hint) {
        Json stroke = {{"reverse", s.reverse}};
        // Writes one source, as readStroke demands; when a stroke holds both, the picture wins and
        // the points are not written.
        if (s.picture.empty())
            stroke["points"] = pointList(s.points);
        else
            stroke["picture"] = s.picture;
        strokes.push_back(std::move(stroke));
    }
    return {{"type", level.tutorialType == TutorialType::Auto ? "auto" : "manual"},
            {"intervalTime", shortest(level.intervalTime)},
            {"clipTime", shortest(level.clipTime)},
            {"strokes", std::move(strokes)}};
}

}  // namespace

std::string writeLevelFile(const LevelData& level) {
    Json root = {{"schemaVersion", LevelData::kSchemaVersion}};
    // An empty name has to be left out rather than written, since the reader refuses an empty
    // text.
    if (!level.name.empty()) root["name"] = level.name;
    root["character"] = point(level.character);
    root["target"] = point(level.target);
    // An explicit array, so a level without obstacles writes [] and not null, which the reader
    // would refuse as "not a list".
    Json obstacles = Json::array();
    for (const LevelData::Obstacle& o : level.obstacles) obstacles.push_back(obstacleJson(o));
    root["obstacles"] = std::move(obstacles);
    if (!level.pins.empty()) {
        Json pins = Json::array();
        for (const LevelData::Pin& p : level.pins)
            pins.push_back({{"position", point(p.position)}, {"obstacle", p.obstacle}});
        root["pins"] = std::move(pins);
    }
    root["hint"] = hintJson(level);
    // Indented by two spaces. The library's default object sorts its keys, so fields come out
    // alphabetically whatever order they were assigned in above.
    return root.dump(2) + "\n";
}
