// The level's name as the player types it, on the screen's keys or a keyboard's: letters, digits, spaces,
// '-' and '_' (what a player's level file may be named), at most kLongest. Capitals work as a phone's
// shift: on for the first letter, off after a letter, on again when pressed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class NameEntry {
public:
    static constexpr std::size_t kLongest = 24;

    explicit NameEntry(std::string text = {});

    const std::string& text() const { return text_; }
    bool capitals() const { return capitals_; }
    void toggleCapitals() { capitals_ = !capitals_; }
    // A character out of the allowed ones, or one past the longest name, is left out.
    void type(char c);
    void erase();
    // A key press by its SDL name ("A", "7", "Space", "Backspace", "-"); false when it types nothing.
    bool typeKey(std::string_view key);

private:
    std::string text_;
    bool capitals_ = true;
};
