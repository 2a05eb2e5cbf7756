/*
 * Turns a list of argument strings into a CommandLine in two stages. A loop reads the options left
 * to right, taking their values as it goes, and stops at the first bad one; checks on combinations
 * follow, since they need the whole list. Both stages report through `error`, which must be empty
 * on entry because any text in it counts as a failure. Nothing is printed or opened here, so the
 * desktop and the browser page can each react in their own way.
 */
#include "app/CommandLine.h"

#include <charconv>

#ifndef INKFALL_VERSION
// Must be a string literal, as versionLine() joins it to the program's name at compile time.
#define INKFALL_VERSION "unknown"
#endif

namespace {

// The whole text must be a number: "12x", "", "+5" and values too big for a long all fail, while
// "-5" passes and is left to the caller's range check. `out` can change even on failure, as "12x"
// stores 12 first.
bool toLong(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920, while "10x20x30" fails on "20x30".
// The outputs are written only after both sides pass, and a size that passes is never 0, which
// stays free to mean the default.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long a = 0, b = 0;
    if (!toLong(text.substr(0, x), a) || !toLong(text.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// "N" or "FIRST-LAST", levels of the game.
bool parseRange(const std::string& text, int& first, int& last) {
    // Without a dash, substr(0, npos) is the whole text and `b` keeps the copy of `a`, so "7"
    // gives 7 to 7. "3-" fails because its second half is empty, and "9-4" because it runs
    // backwards.
    const auto dash = text.find('-');
    long a = 0, b = 0;
    if (!toLong(text.substr(0, dash), a)) return false;
    b = a;
    if (dash != std::string::npos && !toLong(text.substr(dash + 1), b)) return false;
    if (a < 1 || b < a || b > 100) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// Looks at the first character only, to tell a level number from a file name or the next option;
// the full check comes later.
bool looksLikeRange(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace

const char* usage() {
    return "usage: inkfall [--data-dir DIR] [--assets DIR] [--level N] [--headless] [--frames N]\n"
           "               [--screenshot FILE] [--input FILE] [--record FILE] [--size WxH] [--summary]\n"
           "               [--ui-dump FILE] [--frame-times FILE] [--open FILE [--watch]] [--edit [N|FILE]]\n"
           "               [--fullscreen]\n"
           "               [--help] [--version]\n"
           "       inkfall --level-pictures [FIRST-LAST] [--headless] [--data-dir DIR] [--size WxH] ...\n";
}

const char* versionLine() { return "inkfall " INKFALL_VERSION; }

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value so that the loop does not read it as an option. When the value
        // is missing, the false result lets the chain below fall through to its last branch, which
        // keeps this message because `error` is already set.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--version")
            cl.version = true;
        else if (a == "--fullscreen")
            cl.fullscreen = true;
        else if (a == "--headless")
            cl.headless = true;
        else if (a == "--summary")
            cl.summary = true;
        else if (a == "--data-dir" && value(v))
            cl.dataDir = v;
        else if (a == "--assets" && value(v))
            cl.assets = v;
        else if (a == "--screenshot" && value(v))
            cl.screenshot = v;
        else if (a == "--input" && value(v))
            cl.input = v;
        else if (a == "--record" && value(v))
            cl.record = v;
        else if (a == "--open" && value(v))
            cl.open = v;
        else if (a == "--watch")
            cl.watch = true;
        else if (a == "--edit") {
            cl.edit = true;
            // What follows, unless it is the next option, is the level to start from.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string& what = args[++i];
                // A leading digit commits to a level number, so "12x" is an error and not a file
                // name.
                if (!looksLikeRange(what))
                    cl.editFile = what;
                else if (!toLong(what, n) || n < 1 || n > 100)
                    error = "--edit takes a level number from 1 to 100 or a file";
                else
                    cl.editLevel = static_cast<int>(n);
            }
        }
        else if (a == "--ui-dump" && value(v))
            cl.uiDump = v;
        else if (a == "--frame-times" && value(v))
            cl.frameTimes = v;
        else if (a == "--level" && value(v)) {
            // A bad number may still be stored, but the check at the end of the loop body drops
            // the whole result.
            if (!toLong(v, n) || n < 1 || n > 100) error = "--level takes a level number from 1 to 100";
            cl.level = static_cast<int>(n);
        } else if (a == "--frames" && value(v)) {
            // Refusing values below 1 keeps -1 for "no limit".
            if (!toLong(v, n) || n < 1) error = "--frames takes a positive number";
            cl.frames = n;
        } else if (a == "--level-pictures") {
            cl.levelPictures = true;
            // The argument is consumed only if it starts with a digit: "5-9" sets both ends, while
            // "--headless" is left for the next turn and the range stays 0.
            if (i + 1 < args.size() && looksLikeRange(args[i + 1]) &&
                !parseRange(args[++i], cl.firstPicture, cl.lastPicture))
                error = "--level-pictures takes levels N or FIRST-LAST from 1 to 100";
        } else if (a == "--size" && value(v)) {
            if (!parseSize(v, cl.width, cl.height)) error = "--size takes WxH, for example 1080x1920";
        } else if (error.empty()) {
            error = "unknown argument: " + a;
        }
        if (!error.empty()) return std::nullopt;
    }
    // The run plays the checkout's own levels and picks them itself.
    if (cl.levelPictures && !cl.assets.empty())
        error = "--level-pictures plays the checkout's assets, not --assets";
    // These checks do not stop at the first hit: when several combinations clash, the last message
    // set is the one reported.
    if (cl.levelPictures && cl.level > 0) error = "--level-pictures chooses its levels, not --level";
    if (!cl.open.empty() && (cl.level > 0 || cl.levelPictures))
        error = "--open plays its own level, not --level";
    if (cl.edit && (cl.level > 0 || cl.levelPictures || !cl.open.empty()))
        error = "--edit opens the editor, not --level, --open or --level-pictures";
    if (cl.watch && cl.open.empty()) error = "--watch replays the solution of an --open share file";
    if (cl.watch && !cl.input.empty()) error = "--watch replays the share file's solution, not --input";
    if (!error.empty()) return std::nullopt;
    return cl;
}
