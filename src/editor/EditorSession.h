// What the editor keeps while the player tries the level in the play scene and comes back: the document
// with its history and selection, the grid, what was saved and what was proven. One per engine; the Editor
// scene makes it from a request and ends it when the player leaves the editor.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/LevelDocument.h"
#include "editor/EditorProof.h"

struct EditorSession {
    LevelDocument document;
    bool grid = true;
    // The player's level it was last saved as, and the text then; empty before the first save.
    std::string savedAs;
    std::string savedText;
    // The proof under way, kept on while the level is tried in play, and the level it proves.
    std::unique_ptr<EditorProof> proving;
    LevelData provingLevel;
    // The last proof that finished and the level it proved.
    std::optional<ProofOutcome> proof;
    LevelData proven;

    // The live engine's session; null when the editor is not open.
    static std::shared_ptr<EditorSession>& current();
    // The document's text as a level file.
    std::string text() const;
    bool unsaved() const { return text() != savedText; }
    // The last proof was of the level as it stands. Its name takes no part in the rules: naming a proven
    // level keeps it proven.
    bool provenAsIs() const;
};
