// Opening a web link on the player's behalf: a link that cannot be opened (no opener on this system, a
// refused address) is logged with its address and named to the player in a toast, never dropped silently.
// Depends on the engine and ui/Toast.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace LinkOpener {

// The persistent toast that tells of links that failed; built by the scenes at start-up.
inline constexpr const char* kNoticeToast = "NoticeToast";

// Opens `url`; `what` names it for the player ("privacy policy", "store page"). False when it failed.
bool open(platform::Engine& engine, const std::string& url, const std::string& what);

}  // namespace LinkOpener
