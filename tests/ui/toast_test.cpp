// The toast hides by itself about two seconds after its message, and a new message starts it over.
#include "PlayScreenFixture.h"

namespace play_screen_test {
namespace {

TEST_F(PlayScreen, ToastFadesOutAndANewMessageStartsItOver) {
    play(1);
    EXPECT_FALSE(ui().toast->shownText().has_value());
    ui().showToast("first");
    harness->stepSeconds(1.5);
    EXPECT_EQ(toastText(), "first");
    ui().showToast("second");
    harness->stepSeconds(1.5);
    EXPECT_EQ(toastText(), "second") << "the second message has its own two seconds";
    harness->stepSeconds(1.0);
    EXPECT_FALSE(ui().toast->shownText().has_value());
}

}  // namespace
}  // namespace play_screen_test
