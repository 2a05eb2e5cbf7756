#include "editor/EditorRequest.h"

#include <utility>

#include "shared/GameState.h"

namespace {

EngineOwned<std::optional<EditorRequest>> pending;

}  // namespace

// The engine is the one whose GameState holds the request; EngineOwned reaches the live engine's.
void requestEditor(platform::Engine&, EditorRequest request) { pending = std::move(request); }

std::optional<EditorRequest> takeEditorRequest(platform::Engine&) {
    std::optional<EditorRequest> taken = std::move(pending.get());
    pending.get().reset();
    return taken;
}
