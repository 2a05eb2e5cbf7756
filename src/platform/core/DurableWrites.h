// A hook for data folders that live somewhere a file write alone does not reach: in the browser the folder is a
// copy in memory of the page's database, and each completed write must be carried there. On the desktop nobody
// listens, since a write is durable once it returns.
// Engine layer: depends on nothing.
#pragma once

namespace platform::durableWrites {

using Listener = void (*)();

// One listener for the process; null removes it.
void setListener(Listener listener);
// Called by every writer of the data folder once a write is complete; any thread.
void completed();

}  // namespace platform::durableWrites
