// Readable names for the cases of parameterised suites, so a failure says which case it was instead of
// printing the parameter's bytes.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Any text as a name gtest accepts: letters and digits kept, a minus sign spelled out, every other run of
// characters one underscore, none at the ends ("obstacles[1].points: too few" ->
// "obstacles_1_points_too_few").
std::string caseName(std::string_view text);
// A number as it reads, e.g. 0.34 -> "0_34", -1 -> "minus1".
std::string caseName(double number);

}  // namespace testing_support
