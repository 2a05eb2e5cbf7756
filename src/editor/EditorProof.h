// A proof of the edited level as the editor sees it: the level checker's rules, run by the floor above,
// which knows the prover. The editor steps it once a frame and shows its progress and its outcome.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputRecording.h"

struct ProofOutcome {
    bool ok = false;
    std::string failedRule;  // empty when ok
    std::string line;        // the checker's result line, as a share file holds it
    std::optional<platform::InputRecording> solution;
};

class EditorProof {
public:
    virtual ~EditorProof() = default;
    // Once a frame.
    virtual void step() = 0;
    virtual bool done() const = 0;
    virtual float progress() const = 0;
    virtual std::string stage() const = 0;
    // Once done().
    virtual ProofOutcome outcome() const = 0;
};

// Starts proving a level file's text under its name; null where the game cannot prove.
using ProofStarter = std::function<std::unique_ptr<EditorProof>(std::string levelText, std::string name)>;
