/*
 * Converts pointer and key events to JSON lines and back, and refuses a whole text at its first
 * bad line. Loading passes from load, which fetches the text, through parse, which logs a refusal,
 * to read, which walks the lines and hands them to parseScreen and parseEvent. The screen size on
 * the first non-blank line must come before the events, because it sets the range their
 * coordinates are checked against. Both add and read hold the event list to frames that never
 * decrease. Saving goes through text, whose fields must stay the ones the parser accepts.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

using nlohmann::json;

// Indexed by the enumerator's value in both directions, so the order must match PointerEventType,
// and the bound in typeFromName must follow the number of names.
constexpr const char* kTypeNames[] = {"down", "move", "up", "key"};

const char* typeName(PointerEventType type) { return kTypeNames[static_cast<int>(type)]; }

std::optional<PointerEventType> typeFromName(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kTypeNames[i]) return static_cast<PointerEventType>(i);
    return std::nullopt;
}

// Stores the reason and yields nullopt, which converts to an optional of whatever type, so a
// parser can explain and refuse in one return statement.
std::nullopt_t because(std::string& reason, std::string text) {
    reason = std::move(text);
    return std::nullopt;
}

// Carriage returns count as blank because getline leaves one on the empty lines of a CRLF text.
bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// A point may leave the screen while a finger drags off it, but not by more than a screen size: beyond that
// it is no pointer, and far beyond it the stroke's geometry overflows.
std::optional<float> coordinate(const json& value, const char* key, int screenSize, std::string& reason) {
    const std::string name = std::string("\"") + key + "\"";
    if (!value.is_number()) return because(reason, name + " is not a finite number");
    const double d = value.get<double>();
    // Checked again as a float, the type that is stored: 1e39 is finite as a double but beyond a
    // float's range.
    if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d)))
        return because(reason, name + " is not a finite number");
    // Both ends are accepted: on a screen 800 wide, x may run from -800 to 1600.
    if (d < -screenSize || d > 2.0 * screenSize)
        return because(
            reason, name + " is outside the screen by more than its " + (key[0] == 'x' ? "width" : "height"));
    return static_cast<float>(d);
}

// The keys a line of `type` carries, in the order their absence is reported.
std::vector<const char*> fieldsOf(PointerEventType type) {
    // parseEvent uses this list twice, to refuse keys that are not in it and to find those that
    // are absent, so a key event carrying "x" is refused.
    if (type == PointerEventType::Key) return {"frame", "type", "key"};
    return {"frame", "type", "x", "y"};
}

// Key names are SDL's: short printable text, nothing a log line or a file could trip over.
constexpr std::size_t kLongestKeyName = 32;

std::optional<PointerEvent> parseKey(const json& j, long frame, std::string& reason) {
    // Relies on parseEvent having found the key present: operator[] on a const json object must
    // not be given an absent one.
    if (!j["key"].is_string()) return because(reason, "\"key\" is not a string");
    const std::string name = j["key"].get<std::string>();
    // Bytes of a non-ASCII UTF-8 character fail whether char is signed (below the space) or
    // unsigned (above the tilde).
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
    // all_of is true for an empty string, so emptiness needs its own test. A name of 32 characters
    // passes, one of 33 does not.
    if (name.empty() || name.size() > kLongestKeyName || !printable)
        return because(reason, "\"key\" is not a key name");
    return PointerEvent{frame, PointerEventType::Key, {}, name};
}

// Parses one event line; on failure returns nullopt and fills `reason`.
std::optional<PointerEvent> parseEvent(const json& j, int width, int height, std::string& reason) {
    if (!j.is_object()) return because(reason, "not a JSON object");
    if (!j.contains("type")) return because(reason, "missing \"type\"");
    if (!j["type"].is_string()) return because(reason, "\"type\" is not a string");
    const auto type = typeFromName(j["type"].get<std::string>());
    if (!type) return because(reason, "\"type\" is not down, move or up, nor key");
    const std::vector<const char*> fields = fieldsOf(*type);
    // Unknown keys are reported before missing ones, so a misspelt "fram" is named itself instead
    // of showing up as a missing "frame".
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::find_if(fields.begin(), fields.end(), [&key](const char* f) { return key == f; }) ==
            fields.end())
            return because(reason, "unknown key \"" + key + "\"");
    }
    for (const char* key : fields)
        if (!j.contains(key)) return because(reason, std::string("missing \"") + key + "\"");
    const json& frame = j["frame"];
    // The type test must come first, as get would quietly convert other numbers. A value written
    // 3.0 is a float to the parser and is refused.
    if (!frame.is_number_integer() || frame.get<long long>() < 0)
        return because(reason, "\"frame\" is not a non-negative integer");
    if (*type == PointerEventType::Key) return parseKey(j, static_cast<long>(frame.get<long long>()), reason);
    const auto x = coordinate(j["x"], "x", width, reason);
    if (!x) return std::nullopt;
    const auto y = coordinate(j["y"], "y", height, reason);
    if (!y) return std::nullopt;
    return PointerEvent{static_cast<long>(frame.get<long long>()), *type, Vector2(*x, *y)};
}

std::optional<std::pair<int, int>> parseScreen(const json& j, std::string& reason) {
    if (!j.is_object() || j.size() != 1 || !j.contains("screen"))
        return because(reason, "first line must be {\"screen\": [W, H]}");
    const json& s = j["screen"];
    // The shape is tested before the elements are read, and the range as long long before the
    // narrowing to int. A side may be 1 to 65536.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
        s[0].get<long long>() <= 0 || s[1].get<long long>() <= 0 || s[0].get<long long>() > 1 << 16 ||
        s[1].get<long long>() > 1 << 16)
        return because(reason, "\"screen\" must be two positive integers");
    return std::pair{s[0].get<int>(), s[1].get<int>()};
}

}  // namespace

InputRecording::InputRecording(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    assert(screenWidth > 0 && screenHeight > 0 && "a recording needs a positive screen size");
}

void InputRecording::add(const PointerEvent& event) {
    assert((events_.empty() || events_.back().frame <= event.frame) && "recorded frames go backwards");
    // Looks at the last event only: move, move, up in frame 7 becomes move, up with the second
    // move's position, while move, down, move keeps all three.
    const bool repeatsMove = !events_.empty() && event.type == PointerEventType::Move &&
                             events_.back().type == PointerEventType::Move &&
                             events_.back().frame == event.frame;
    if (repeatsMove)
        events_.back().position = event.position;
    else
        events_.push_back(event);
}

InputRecording InputRecording::scaledTo(int screenWidth, int screenHeight) const {
    InputRecording scaled(screenWidth, screenHeight);
    // Both screens have their origin in the same corner, so a factor per axis is enough: going
    // from 800x600 to 1600x900, (400, 300) becomes (800, 450).
    const float sx = static_cast<float>(screenWidth) / static_cast<float>(screenWidth_);
    const float sy = static_cast<float>(screenHeight) / static_cast<float>(screenHeight_);
    scaled.events_.reserve(events_.size());
    for (PointerEvent e : events_) {
        if (e.type != PointerEventType::Key) e.position = {e.position.x * sx, e.position.y * sy};
        scaled.events_.push_back(e);
    }
    return scaled;
}

std::optional<InputRecording> InputRecording::load(const std::filesystem::path& path) {
    const auto text = files::readText(path);
    if (!text) {
        log::error("INPUT", path.string() + ": cannot read the file");
        return std::nullopt;
    }
    return parse(*text, path.string());
}

std::optional<InputRecording> InputRecording::parse(std::string_view text, const std::string& file) {
    int line = 0;
    std::string reason;
    auto recording = read(text, line, reason);
    if (!recording) log::error("INPUT", file + ":" + std::to_string(line) + ": " + reason);
    return recording;
}

// An empty `recording` means the screen line is still awaited. On failure `line` stays at the
// refused line, counted from 1 with blank lines included.
std::optional<InputRecording> InputRecording::read(std::string_view text, int& line, std::string& reason) {
    std::optional<InputRecording> recording;
    std::istringstream in{std::string(text)};
    std::string content;
    auto fail = [&](std::string why) {
        reason = std::move(why);
        return std::nullopt;
    };
    line = 0;
    while (std::getline(in, content)) {
        ++line;
        if (isBlank(content)) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which must be
        // tested before anything else is asked of it.
        const json j = json::parse(content, nullptr, false);
        if (j.is_discarded()) return fail("not valid JSON");
        if (!recording) {
            const auto screen = parseScreen(j, reason);
            if (!screen) return std::nullopt;
            recording.emplace(screen->first, screen->second);
            continue;
        }
        const auto event = parseEvent(j, recording->screenWidth_, recording->screenHeight_, reason);
        if (!event) return std::nullopt;
        if (!recording->events_.empty() && event->frame < recording->events_.back().frame)
            return fail("frame " + std::to_string(event->frame) + " goes backwards");
        // Appended directly, not through add, so two moves of one frame in the text stay two
        // events.
        recording->events_.push_back(*event);
    }
    if (!recording) {
        ++line;
        return fail("missing the {\"screen\": [W, H]} line");
    }
    return recording;
}

std::string InputRecording::text() const {
    // nlohmann takes a brace list of pairs that start with a string as an object and the inner
    // list of numbers as an array, which gives {"screen":[800,600]}.
    std::string text = json{{"screen", {screenWidth_, screenHeight_}}}.dump() + "\n";
    for (const PointerEvent& e : events_) {
        const json line = e.type == PointerEventType::Key
                              ? json{{"frame", e.frame}, {"type", typeName(e.type)}, {"key", e.key}}
                              : json{{"frame", e.frame},
                                     {"type", typeName(e.type)},
                                     {"x", e.position.x},
                                     {"y", e.position.y}};
        text += line.dump() + "\n";
    }
    return text;
}

bool InputRecording::save(const std::filesystem::path& path) const {
    // The view points into a temporary string, which lives until the call has returned.
    if (files::writeAtomically(path, std::string_view(text()))) return true;
    log::error("INPUT", path.string() + ": cannot write the recording");
    return false;
}

}  // namespace platform
