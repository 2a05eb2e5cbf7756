// A save that fails (here: every file write refused, as a full disk refuses it) is told on the open
// screen's toast; what was stored stays whole, and the next save writes what the failed one could not.
#include <sys/resource.h>

#include <csignal>

#include "PlayScreenFixture.h"
#include "platform/store/Files.h"
#include "platform/store/WriteQueue.h"
#include "ui/SaveProblemNotice.h"

namespace play_screen_test {
namespace {

// While it lives, no file of this process may grow: writes fail with EFBIG instead of raising SIGXFSZ.
class NoFileGrowth {
public:
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

class SaveProblem : public PlayScreen {
protected:
    platform::WriteQueue& writes() { return harness->engine().subsystem<platform::WriteQueue>(); }
};

TEST_F(SaveProblem, AFailedWinIsToldKeepsTheFileWholeAndTheNextSaveStoresIt) {
    play(1);
    const std::filesystem::path file = harness->store().file();
    writes().settleAll();
    const auto before = platform::files::readText(file);
    ASSERT_TRUE(before);
    {
        NoFileGrowth full;
        win(usedFor(3));
        writes().settleAll();  // the store saves on the write queue: while the disk is still full
        harness->step();
        EXPECT_EQ(toastText(), SaveProblemNotice::message(std::make_error_code(std::errc::file_too_large)));
        EXPECT_EQ(toastText().rfind("Progress not saved: ", 0), 0u) << toastText();
        EXPECT_EQ(platform::files::readText(file), before) << "what was stored stays whole";
        EXPECT_EQ(data().getLevelUsedInk(1), 0.2f) << "the result is kept in memory";
    }
    harness->stepSeconds(Toast::kShowSeconds + Toast::kFadeSeconds + 0.1);
    EXPECT_EQ(toastText(), "");

    // The next save, of anything, writes the result too.
    harness->store().setInt("GameMusic", 0);
    writes().settleAll();
    platform::PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getFloat("LevelUsedInk-1", -1.0f), 0.2f);
    harness->step();
    EXPECT_EQ(toastText(), "") << "a save that worked tells nothing";
}

TEST(SaveProblemMessage, SaysWhyInWordsAPlayerKnows) {
    const auto text = [](std::errc e) { return SaveProblemNotice::message(std::make_error_code(e)); };
    EXPECT_EQ(text(std::errc::no_space_on_device), "Progress not saved: the disk is full");
    EXPECT_EQ(text(std::errc::read_only_file_system), "Progress not saved: folder is read-only");
    EXPECT_EQ(text(std::errc::permission_denied), "Progress not saved: folder is read-only");
    EXPECT_EQ(text(std::errc::io_error), "Progress not saved: write error");
}

}  // namespace
}  // namespace play_screen_test
