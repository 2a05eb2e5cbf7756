// The data folder of a browser build: a folder of the in-memory file system backed by the page's database
// (IndexedDB), one database per folder. Every durable write in the engine is carried to the database; the
// database takes a whole sync in one transaction, so a reload or a closed tab loses at most the sync in
// flight, never the files written before it.
// Engine layer, browser builds only: depends on platform/core.
#pragma once

#include <functional>
#include <string>

namespace platform::web {

// Mounts `folder` on its database and loads what was stored there; `ready` runs once that is done, with
// false when the database could not be read (the folder then starts empty and writes are still kept in it).
// From then on every completed durable write (platform/core/DurableWrites.h) schedules a sync.
void openDataFolder(const std::string& folder, std::function<void(bool)> ready);

// Syncs now, whether or not anything was written: the page is going away.
void syncDataFolder();

}  // namespace platform::web
