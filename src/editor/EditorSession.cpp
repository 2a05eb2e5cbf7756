/*
 * Keeps one editing session per engine and compares its document with the level last proven.
 */
#include "editor/EditorSession.h"

#include "shared/GameState.h"

namespace {

EngineOwned<std::shared_ptr<EditorSession>> session;

}  // namespace

std::shared_ptr<EditorSession>& EditorSession::current() { return session.get(); }

std::string EditorSession::text() const { return writeLevelFile(document.level()); }

bool EditorSession::provenAsIs() const {
    if (!proof) return false;
    LevelData now = document.level();
    // Only the copy is renamed; the document keeps its name.
    now.name = proven.name;
    return now == proven;
}
