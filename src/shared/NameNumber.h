// The rule for the number in an object's name, shared by the start scene's tiles and the rating stars:
// delete every run of non-digits, read the rest as a decimal integer ("Chapter10" is 10, "Lv1_Tile2" is
// 12). Depends on nothing.
#pragma once

#include <string_view>

namespace StartScene {

// 0 when the name holds no digits or more than an int can take.
int numberFromName(std::string_view name);

}  // namespace StartScene
