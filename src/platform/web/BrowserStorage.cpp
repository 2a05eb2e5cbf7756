/*
 * Starts loading the data folder and keeps the caller's callback until the page reports the result
 * through inkfall_storage_loaded().
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/LogChannel.h"
#include "platform/core/DurableWrites.h"

extern "C" {
void inkfall_storage_open(const char* folder);
void inkfall_storage_sync();
}

namespace platform::web {
namespace {

std::function<void(bool)> gReady;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void inkfall_storage_loaded(int ok) {
    // Set only once the load has reported, so no durable write starts a sync through this listener
    // before then.
    durableWrites::setListener(inkfall_storage_sync);
    if (!ok) log::error("STORE", "cannot read the page's database; the data folder starts empty");
    // Emptied before the call, so it runs once and may itself open another folder.
    if (auto ready = std::exchange(gReady, nullptr)) ready(ok != 0);
}

void openDataFolder(const std::string& folder, std::function<void(bool)> ready) {
    gReady = std::move(ready);
    inkfall_storage_open(folder.c_str());
}

void syncDataFolder() { inkfall_storage_sync(); }

}  // namespace platform::web
