/*
 * Captures a shell command's output and reads whole files into strings.
 */
#include "support/Programs.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace testing_support {

std::optional<std::string> runProgram(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // A non-zero exit status discards the output already read.
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testing_support
