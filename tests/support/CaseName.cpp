/*
 * Turns text or a number into an identifier made of letters, digits and underscores.
 */
#include "support/CaseName.h"

#include <cctype>
#include <sstream>

namespace testing_support {

std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // A gap is written only once another kept character follows, so trailing separators
            // vanish; a leading one is dropped while name is empty.
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else if (c == '-') {
            if (gap && !name.empty()) name += '_';
            name += "minus";
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

std::string caseName(double number) {
    std::ostringstream text;
    text << number;
    return caseName(text.str());
}

}  // namespace testing_support
