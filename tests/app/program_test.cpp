// The real inkfall binary as a desktop user or a script meets it: --help and --version, and a run ended by
// SIGTERM or SIGINT (a window or headless) that still exits cleanly with its summary, screenshot and store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/LevelFixture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so callers see it as a
// failed comparison or a failed parse rather than an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes a copy because it strips the trailing newlines first; otherwise the last line would always
// be empty. "a\nb\n" becomes "a\nb", the newline is found at 1, and the text from 2 on is "b".
// Text without an inner newline comes back whole.
std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

// The program running with its output in files of `folder`.
class Program {
public:
    // Everything the child needs is made before the fork: after it, only exec-safe calls.
    Program(std::vector<std::string> args, const fs::path& folder)
        : out_(folder / "stdout"), err_(folder / "stderr") {
        // Has to come before the pointers are collected: inserting moves the strings, and argv
        // would point at their old places. execv also needs the null pointer that ends argv.
        args.insert(args.begin(), INKFALL_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Both files are opened close-on-exec: the copies dup2 makes on stdout and stderr do not
        // inherit that flag, so the program keeps those two and loses the originals.
        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_ = ::fork();
        // If execv fails the child must leave through _exit, or it would go on as a second copy of
        // the test process. 127 is the shell's code for a command not found, and none of the tests
        // expects it.
        if (pid_ == 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out);
        ::close(err);
    }
    ~Program() {
        // Kills only a child that has not been reaped, since a reaped pid may already belong to
        // another process. The test for a positive pid also matters after a failed fork: kill with
        // -1 would signal every process it may. The waitpid after it leaves no zombie when a test
        // stops early.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid() const { return pid_; }
    // The wait status, or nothing if the program is still running after `limit`. Sleeps until the program
    // ends (a process descriptor becomes readable then); `limit` only bounds a program that hangs.
    std::optional<int> wait(std::chrono::seconds limit) {
        // A child can be reaped only once, so later calls answer from the stored status.
        if (status_) return status_;
        const int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (exited >= 0) {
            // The result of poll is not needed: whether the program ended or the limit ran out is
            // settled by waitpid below.
            pollfd ended{exited, POLLIN, 0};
            ::poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(limit).count()));
            ::close(exited);
        }
        int status = 0;
        // WNOHANG returns 0 for a child still running; status_ then stays empty, a later call may
        // try again, and the destructor knows there is something to kill.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_;
    }
    // Read afresh at each call, so the text is complete only once wait has returned a status.
    std::string out() const { return readFile(out_); }
    std::string err() const { return readFile(err_); }

private:
    fs::path out_;
    fs::path err_;
    pid_t pid_ = -1;
    // Set once the child has been reaped; until then its pid is still ours to signal.
    std::optional<int> status_;
};

// Sleeps until `file` appears in its folder (created there or renamed into it, as an atomic write does);
// false if it has not after `limit`, which only bounds a program that hangs.
bool waitForFile(const fs::path& file, std::chrono::seconds limit) {
    // The watch is set before the loop first looks for the file. In the other order, a file
    // appearing between the look and the watch would raise no event, and the wait would run to its
    // limit. The folder itself must already exist to be watched.
    const int events = ::inotify_init1(IN_CLOEXEC);
    if (events < 0) return false;
    ::inotify_add_watch(events, file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        // Worked out again on each round, because any other file in the folder also wakes the poll
        // and must not restart the full limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd changed{events, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&changed, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        // Takes the queued events out; left there, they would make the next poll return at once
        // and the loop spin.
        [[maybe_unused]] const auto drained = ::read(events, buffer, sizeof buffer);
    }
    ::close(events);
    // Looks once more, so a file that arrived just as the time ran out still counts.
    return fs::exists(file);
}

// False for a program still running and for one killed by a signal: the exit code has a meaning
// only where WIFEXITED holds, so dying of SIGTERM never passes as exit code 0.
bool exitedWith(std::optional<int> status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

struct InfoCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* stdoutStart;  // null: nothing on stdout
};

class ProgramAnswers : public testing::TestWithParam<InfoCase> {};

TEST_P(ProgramAnswers, AndExitsWithItsCode) {
    const testing_support::TempFolder folder("inkfall-program");
    Program program(GetParam().args, folder.path());
    const auto status = program.wait(std::chrono::seconds(60));
    EXPECT_TRUE(exitedWith(status, GetParam().exitCode)) << program.err();
    // The start is enough for help and version, whose remaining text may change. A null start
    // demands an empty stdout, so a bad argument must leave nothing there for a script to read as
    // output.
    if (GetParam().stdoutStart)
        EXPECT_EQ(program.out().rfind(GetParam().stdoutStart, 0), 0u) << program.out();
    else
        EXPECT_EQ(program.out(), "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ProgramAnswers,
                         testing::Values(InfoCase{"Help", {"--help"}, 0, "usage: inkfall "},
                                         InfoCase{"ShortHelp", {"-h"}, 0, "usage: inkfall "},
                                         InfoCase{"Version", {"--version"}, 0, "inkfall 0"},
                                         InfoCase{"BadArgument", {"--bogus"}, 2, nullptr}),
                         [](const testing::TestParamInfo<InfoCase>& info) {
                             return std::string(info.param.name);
                         });

struct StopCase {
    const char* name;
    int signal;
    bool headless;
};

class ProgramStops : public testing::TestWithParam<StopCase> {};

// The frame count is far too high to be reached in the test's time, so it is the signal that ends
// the run. The wait for prefs.json makes sure the signal does not arrive while the program is
// still starting.
TEST_P(ProgramStops, CleanlyOnASignalWithEverythingWritten) {
    const testing_support::TempFolder folder("inkfall-program");
    const fs::path data = folder / "data";
    const fs::path shot = folder / "last.png";
    std::vector<std::string> args = {"--level",    "1",       "--frames",   "10000000",    "--summary",
                                     "--size",     "270x480", "--data-dir", data.string(), "--screenshot",
                                     shot.string()};
    if (GetParam().headless) args.push_back("--headless");
    // Made here rather than left to the program, as waitForFile can only watch a folder that
    // exists.
    fs::create_directories(data);
    Program program(args, folder.path());
    // The level to play is stored before the first frame: from then on the run is under way.
    ASSERT_TRUE(waitForFile(data / "prefs.json", std::chrono::seconds(60))) << program.err();
    ASSERT_EQ(::kill(program.pid(), GetParam().signal), 0);

    const auto status = program.wait(std::chrono::seconds(60));
    // An assertion, because the next line dereferences the status even when the exit code is
    // right.
    ASSERT_TRUE(status) << "still running after the signal";
    EXPECT_TRUE(exitedWith(status, 0)) << "status " << *status << ": " << program.err();
    // With exceptions off, a bad parse gives a discarded value, so the test can fail with the
    // program's output in its message.
    const auto summary = nlohmann::json::parse(lastLine(program.out()), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << program.out();
    EXPECT_EQ(summary["scene"], "game");
    EXPECT_EQ(summary["level"], 1);
    EXPECT_TRUE(fs::exists(shot)) << "no screenshot";
    const auto store = nlohmann::json::parse(readFile(data / "prefs.json"), nullptr, false);
    ASSERT_FALSE(store.is_discarded());
    EXPECT_EQ(store["ints"]["LevelInGame"], 1);
    // No temporary file may be left beside the store: the signal must not cut a write off halfway.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ProgramStops,
    testing::Values(StopCase{"TermHeadless", SIGTERM, true}, StopCase{"InterruptHeadless", SIGINT, true},
                    StopCase{"TermWindow", SIGTERM, false}, StopCase{"InterruptWindow", SIGINT, false}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A line that does not parse stays in the list as a discarded value, so the count and the
// numbering still match the file, and the caller's is_object check reports which line it was.
std::vector<nlohmann::json> jsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

struct TimedCase {
    const char* name;
    bool headless;
};

class ProgramTimesFrames : public testing::TestWithParam<TimedCase> {};

TEST_P(ProgramTimesFrames, OneLinePerFrameNumberedFromOne) {
    const testing_support::TempFolder folder("inkfall-program");
    const fs::path times = folder / "frames.jsonl";
    std::vector<std::string> args = {"--level",       "1",           "--frames",   "30",
                                     "--size",        "270x480",     "--data-dir", (folder / "data").string(),
                                     "--frame-times", times.string()};
    if (GetParam().headless) args.push_back("--headless");
    Program program(args, folder.path());
    ASSERT_TRUE(exitedWith(program.wait(std::chrono::seconds(60)), 0)) << program.err();
    const auto lines = jsonLines(times);
    // One line for each of the 30 frames asked for. It stops the test on a mismatch, since the
    // loop below would otherwise check a list of the wrong length.
    ASSERT_EQ(lines.size(), 30u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].is_object()) << "line " << i + 1;
        // Exactly frame and ms: a field added to the line has to be added here as well.
        EXPECT_EQ(lines[i].size(), 2u) << lines[i];
        EXPECT_EQ(lines[i]["frame"], i + 1);
        ASSERT_TRUE(lines[i]["ms"].is_number()) << lines[i];
        EXPECT_GT(lines[i]["ms"].get<double>(), 0.0) << lines[i];
        // 60000 ms is the 60 seconds the whole run was given, so no single frame can honestly have
        // taken longer.
        EXPECT_LT(lines[i]["ms"].get<double>(), 60000.0) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramTimesFrames,
                         testing::Values(TimedCase{"Headless", true}, TimedCase{"Window", false}),
                         [](const testing::TestParamInfo<TimedCase>& info) {
                             return std::string(info.param.name);
                         });

// A timed headless run draws every frame; what it plays is what an untimed run plays.
TEST(ProgramTimesFrames, HeadlessRunEndsAsAnUntimedOne) {
    const testing_support::TempFolder folder("inkfall-program");
    // Each run gets a data folder of its own by name, so the second does not start from what the
    // first stored. It uses EXPECT since ASSERT returns without a value, which a lambda returning
    // a string does not allow.
    const auto summaryOf = [&](const std::string& name, bool timed) {
        std::vector<std::string> args = {
            "--headless", "--level", "2",         "--frames",   "150",
            "--size",     "270x480", "--summary", "--data-dir", (folder / name).string()};
        if (timed) {
            args.push_back("--frame-times");
            args.push_back((folder / (name + ".jsonl")).string());
        }
        // Program opens its output files in this folder but does not create it.
        fs::create_directories(folder / (name + "-out"));
        Program program(args, folder / (name + "-out"));
        EXPECT_TRUE(exitedWith(program.wait(std::chrono::seconds(60)), 0)) << program.err();
        return lastLine(program.out());
    };
    const std::string untimed = summaryOf("untimed", false);
    // Checked first, because two runs that both printed nothing would compare equal below. The
    // summaries are then compared as whole text, so the summary must hold nothing that differs
    // from run to run, such as a time or a path.
    EXPECT_NE(untimed.find("\"level\":2"), std::string::npos) << untimed;
    EXPECT_EQ(summaryOf("timed", true), untimed);
}

TEST(ProgramTimesFrames, AFileThatCannotBeWrittenEndsTheRunAtOnce) {
    const testing_support::TempFolder folder("inkfall-program");
    // The parent folder is never made, so the file cannot be created.
    const fs::path times = folder / "no-such-folder" / "frames.jsonl";
    Program program({"--headless", "--level", "1", "--frames", "10", "--data-dir", (folder / "data").string(),
                     "--frame-times", times.string()},
                    folder.path());
    // Exit code 1 is for a run that failed, apart from the 2 that a refused argument or level
    // gives.
    EXPECT_TRUE(exitedWith(program.wait(std::chrono::seconds(60)), 1));
    EXPECT_NE(program.err().find(times.string()), std::string::npos) << program.err();
}


struct RefusedLevelCase {
    const char* name;
    const char* file;    // the level file's text
    const char* reason;  // as the exit line gives it
};

class RefusedLevel : public testing::TestWithParam<RefusedLevelCase> {};

// As a missing level is: refused before anything runs, naming the file and what is wrong with it.
TEST_P(RefusedLevel, ExitsWithCode2NamingTheFileAndTheReason) {
    const testing_support::TempFolder folder("inkfall-program");
    const testing_support::LevelFixture levels;
    // Goes into the fixture's own assets folder, which --assets hands to the program, so the
    // packaged levels stay out of it.
    levels.writeLevel(1, GetParam().file);
    Program program({"--headless", "--level", "1", "--frames", "5", "--summary", "--assets",
                     levels.assets().string(), "--data-dir", (folder / "data").string()},
                    folder.path());
    const auto status = program.wait(std::chrono::seconds(60));
    EXPECT_TRUE(exitedWith(status, 2)) << program.err();
    EXPECT_EQ(program.out(), "") << "no run, so no summary";
    // Compared with the whole last line, so the reason must come last with nothing after it.
    const std::string expected = "inkfall: --level 1: levels/Level_1.json under " + levels.assets().string() +
                                 " is refused: " + GetParam().reason;
    EXPECT_EQ(lastLine(program.err()), expected);
}

// The last row also lacks a target, yet its reason names the schema: the version has to be judged
// before the fields. "(file)" stands where a field's name would, as broken JSON has no field to
// blame.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedLevel,
    testing::Values(RefusedLevelCase{"NotJson", "{\"schemaVersion\": 1,", "(file): not valid JSON"},
                    RefusedLevelCase{"NoTarget", R"({"schemaVersion": 1, "character": [0, 0]})",
                                     "target: missing"},
                    RefusedLevelCase{"NewerSchema", R"({"schemaVersion": 2})", "schemaVersion: not 1"}),
    [](const testing::TestParamInfo<RefusedLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
