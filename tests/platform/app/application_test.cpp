/*
 * Checks where an application keeps its data, how it records a request to quit and which links it
 * passes on to be opened. The fixture gives each test a temporary folder and builds applications
 * on it; the data folder is created when its path is first asked for, not at construction. Links
 * are tested in two ways: with a callback in place of the opener, and with a script named xdg-open
 * that is found through PATH. Environment changes last for one scope, since they would otherwise
 * reach later tests in the same process.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "support/ErrorLines.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::Application;
using platform::ApplicationDef;

namespace {

using testing_support::ErrorLines;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Keeps a copy of the old value, as the pointer from getenv may go stale after setenv. A null
    // value unsets the variable, which is not the same as setting it to an empty string. The name
    // is held as a plain pointer and must outlive the object, as string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed and not left behind
    // as an empty string.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public testing::Test {
protected:
    // Called without a path, it leaves persistentDataPath empty, and the application then picks
    // the folder from the environment.
    Application makeApp(fs::path persistent = {}) {
        return Application(
            ApplicationDef{.dataPath = dir / "assets", .persistentDataPath = std::move(persistent)});
    }

    // Has to stay above dir, which is initialised from it: members are built in the order they are
    // declared.
    testing_support::TempFolder folder{"inkfall-app"};
    const fs::path dir = folder.path();
};

TEST_F(ApplicationTest, ReportsItsDefinition) {
    Application app(
        ApplicationDef{.dataPath = dir / "assets", .persistentDataPath = dir / "data", .identifier = "x.y"});
    EXPECT_EQ(app.dataPath(), dir / "assets");
    EXPECT_EQ(app.identifier(), "x.y");
    // makeApp() sets no identifier, so this is the default.
    EXPECT_EQ(makeApp(dir / "data").identifier(), "games.inkfall");
    EXPECT_FALSE(app.quitRequested());
    app.requestQuit();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(ApplicationTest, PersistentDataPathHasNoTrailingSlashAndIsCreatedOnFirstUse) {
    fs::path data = dir / "nested" / "data";
    Application app = makeApp(data.string() + "/");
    // Building the application must not touch the disk; the call below creates both missing folder
    // levels.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(app.persistentDataPath(), data.string());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(app.persistentDataFolder(), data);
}

TEST_F(ApplicationTest, RelativeDataFolderIsMadeAbsolute) {
    // The process id keeps test runs that share a working directory from meeting in one folder.
    const std::string relative = "relative-data-" + std::to_string(::getpid());
    Application app = makeApp(relative);
    EXPECT_EQ(app.persistentDataPath(), (fs::current_path() / relative).string());
    // The folder was made under the working directory, outside the temporary folder, so it has to
    // be removed by hand.
    fs::remove_all(fs::current_path() / relative);
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsXdgDataHomeThenHome) {
    // Stays set for the whole test, so the first block also shows that XDG_DATA_HOME wins over
    // HOME when both are given.
    ScopedEnv home("HOME", (dir / "home").c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(makeApp().persistentDataPath(), (dir / "xdg" / "inkfall").string());
        EXPECT_TRUE(fs::is_directory(dir / "xdg" / "inkfall"));
    }
    // Unset, empty and relative values all count as not given. The cast is needed because a bare
    // nullptr beside string literals would not let the list deduce one element type.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(makeApp().persistentDataPath(), (dir / "home" / ".local" / "share" / "inkfall").string())
            << (ignored ? ignored : "unset");
    }
}

TEST_F(ApplicationTest, UncreatableDataFolderIsReported) {
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // user has.
    ASSERT_TRUE(platform::files::writeAtomically(dir / "file", std::string_view("x")));
    Application app = makeApp(dir / "file" / "data");
    ErrorLines errors;
    EXPECT_EQ(app.persistentDataPath(), (dir / "file" / "data").string());
    // Asking again must not log a second line. The path is returned both times although the folder
    // could not be made.
    app.persistentDataPath();
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(ApplicationTest, OpensHttpAndHttpsLinksThroughTheOpener) {
    Application app = makeApp(dir / "data");
    std::vector<std::string> opened;
    app.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The third link has an upper-case scheme: it is accepted and reaches the opener with its case
    // unchanged.
    const std::vector<std::string> links = {"https://example.org/app?id=games.inkfall", "http://example.org",
                                            "HTTPS://example.org/Path#frag"};
    for (const std::string& link : links) EXPECT_TRUE(app.openUrl(link)) << link;
    EXPECT_EQ(opened, links);
}

TEST_F(ApplicationTest, OpenerResultIsReturned) {
    Application app = makeApp(dir / "data");
    app.setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.openUrl("https://example.org"));
}

TEST_F(ApplicationTest, RefusesEverythingButAbsoluteWebLinks) {
    Application app = makeApp(dir / "data");
    bool called = false;
    // The assignment records the call and also yields the true that is returned.
    app.setUrlOpener([&](const std::string&) { return called = true; });
    // Covers other schemes, a missing scheme or host, blanks and control characters, and text
    // before the scheme. The explicit length 21 keeps the NUL that follows the 20 characters of
    // the address; without it the string would end there and be a valid link.
    const std::vector<std::string> refused = {"",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://x",
                                              "example.org/page",
                                              "/local/path",
                                              "//example.org",
                                              "http:example.org",
                                              "https://",
                                              "https:///path",
                                              "https://example.org/a b",
                                              "https://example.org/\nsecond line",
                                              "https://example.org/\t",
                                              std::string("https://example.org/\0x", 21),
                                              "https://example.org/\x7f",
                                              " https://example.org",
                                              "-https://example.org",
                                              "xhttps://example.org"};
    for (const std::string& url : refused) {
        // New for each link, so every refusal is shown to log exactly one line of its own.
        ErrorLines errors;
        EXPECT_FALSE(app.openUrl(url)) << url;
        ASSERT_EQ(errors.lines.size(), 1u) << url;
        EXPECT_EQ(errors.lines[0].rfind("APP: refused to open link: ", 0), 0u) << errors.lines[0];
    }
    EXPECT_FALSE(called);
}

// The system opener is run with PATH pointing at a stand-in script, so no browser starts.
class SystemOpenerTest : public ApplicationTest {
protected:
    void writeScript(const std::string& body) {
        fs::path script = dir / "bin" / "xdg-open";
        fs::create_directories(script.parent_path());
        ASSERT_TRUE(platform::files::writeAtomically(script, std::string_view("#!/bin/sh\n" + body)));
        // The script must be executable, or the search through PATH would not run it.
        fs::permissions(script, fs::perms::owner_all);
    }
    // Names this folder alone, so an xdg-open installed on the machine can't be picked up.
    std::string pathValue() const { return (dir / "bin").string(); }
};

TEST_F(SystemOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    fs::path out = dir / "argument";
    // The script records its argument count and first argument, then renames the finished file
    // into place so that the polling below never reads half of it. PATH holds just the script's
    // folder, hence the full path of mv; printf is built into the shell.
    writeScript("printf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".tmp' && /bin/mv '" + out.string() +
                ".tmp' '" + out.string() + "'\n");
    ScopedEnv path("PATH", pathValue().c_str());
    Application app = makeApp(dir / "data");
    // Full of characters a shell would act on: if it were expanded, touch would create a file
    // named pwned, which the last check looks for.
    const std::string link = "https://example.org/?q=$(touch${IFS}pwned);echo&x=`id`'\"";
    EXPECT_TRUE(app.openUrl(link));

    std::optional<std::string> seen;
    // openUrl may return before the script is done, so the result is polled 500 times at 10 ms,
    // about five seconds at most.
    for (int i = 0; i < 500 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = platform::files::readText(out);
    }
    EXPECT_EQ(seen, "1|" + link);
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(SystemOpenerTest, MissingXdgOpenIsReportedNotFatal) {
    // The folder exists but stays empty, so the search through PATH finds nothing.
    fs::create_directories(dir / "bin");
    ScopedEnv path("PATH", pathValue().c_str());
    Application app = makeApp(dir / "data");
    ErrorLines errors;
    EXPECT_FALSE(app.openUrl("https://example.org"));
    EXPECT_EQ(errors.lines, std::vector<std::string>{"APP: cannot open link: xdg-open is not installed"});
}

}  // namespace
