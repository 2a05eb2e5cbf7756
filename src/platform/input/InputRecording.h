// A session's primary-pointer events with the screen size they were seen at, kept as JSON lines on disk.
// Engine layer: depends on platform/core only; knows nothing of the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class PointerEventType { Down, Move, Up };

// One primary-button event, in screen pixels (origin bottom-left) of the recording's screen.
struct PointerEvent {
    long frame = 0;  // the engine's frameCount of the frame whose input saw it
    PointerEventType type = PointerEventType::Move;
    Vector2 position;

    bool operator==(const PointerEvent&) const = default;
};

class InputRecording {
public:
    // Sizes must be positive; asserts otherwise.
    InputRecording(int screenWidth, int screenHeight);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    const std::vector<PointerEvent>& events() const { return events_; }
    // Frames must not go backwards; asserts otherwise. A move right after a move of the same frame replaces
    // it: both leave the same state.
    void add(const PointerEvent& event);

    // The same events with their points mapped onto a screen of another size.
    InputRecording scaledTo(int screenWidth, int screenHeight) const;

    // First line {"screen": [W, H]}, then one {"frame", "type", "x", "y"} object per line. Any bad line
    // logs "INPUT: <file>:<line>: <reason>" and the whole file is refused, as is a point outside the screen
    // by more than the screen's size. Blank lines are skipped.
    static std::optional<InputRecording> load(const std::filesystem::path& path);
    // The same for text already read; `file` only names it in the error lines.
    static std::optional<InputRecording> parse(std::string_view text, const std::string& file);
    // As parse without the line: `line` and `reason` tell what refused the text, for a reader that names
    // the lines its own way.
    static std::optional<InputRecording> read(std::string_view text, int& line, std::string& reason);
    // The lines save writes.
    std::string text() const;
    // Written atomically; false (with a logged line) when the file cannot be written.
    bool save(const std::filesystem::path& path) const;

private:
    int screenWidth_;
    int screenHeight_;
    std::vector<PointerEvent> events_;
};

}  // namespace platform
