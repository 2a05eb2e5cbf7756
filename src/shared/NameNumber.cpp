/*
 * Joins the ASCII digits of a name in order and parses them as one int, so leading zeros vanish:
 * "Tile007" gives 7.
 */
#include "shared/NameNumber.h"

#include <charconv>
#include <string>

namespace StartScene {

int numberFromName(std::string_view name) {
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits.push_back(c);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

}  // namespace StartScene
