/*
 * Hands a web address to the application's opener and, when that fails, logs it and tells the
 * player through the toast whose object carries the notice name.
 */
#include "ui/LinkOpener.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/Log.h"
#include "ui/Toast.h"

namespace LinkOpener {

bool open(platform::Engine& engine, const std::string& url, const std::string& what) {
    // An empty address never reaches the opener; it falls through to the failure report below.
    if (!url.empty() && engine.app().openUrl(url)) return true;
    Log::e("LINK: could not open the " + what + ": " + (url.empty() ? "no address set" : url));
    for (Toast* toast : engine.findObjectsOfType<Toast>(true)) {
        if (toast->gameObject().name() != kNoticeToast) continue;
        toast->show("Could not open the " + what);
        break;
    }
    return false;
}

}  // namespace LinkOpener
