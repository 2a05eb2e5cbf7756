// Proves a level a player made by the level checker's rules (LevelRules, with the hint shifted by 0.1)
// while the game goes on: on the desktop on a worker thread with engines of its own, so the game's frame
// never waits for it; where there are no threads (the browser) step() proves a slice of a few ms on the
// game's frame, with the proof's engine current only inside the slice. Scenes floor.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/input/InputRecording.h"

struct ProofResult {
    bool ok = false;
    std::string failedRule;  // empty when ok; else the first rule that failed, one of the texts below
    std::string line;        // the level checker's JSON result for the level (a share file's "proof")
    std::optional<platform::InputRecording> solution;  // the hint's winning run, as `inkfall --open F --watch` replays it
};

// Failed-rule texts: "The level does not load", "The hint does not win", "The hint wins after 15 s",
// "The hint wins with fewer than three stars", "The hint uses more than half the budget", "A lone tap wins",
// "The hint does not win when shifted". An error line logged by the proof's engines fails it as a level
// that does not load.
class LevelProof {
public:
    // Starts proving `levelText` (a level file's text) by the checker's rules: the hint wins with three stars
    // within 15 s, no lone tap on the grid wins, the hint uses at most half the budget, and it still wins
    // when shifted by 0.1 (three of four). Desktop: on a worker thread with an engine of its own.
    LevelProof(std::filesystem::path assets, std::string levelText, std::string name);
    ~LevelProof();              // stops the work (between two of its frames) and waits for it
    LevelProof(const LevelProof&) = delete;
    LevelProof& operator=(const LevelProof&) = delete;

    void step();                // once a frame; where there are no threads (browser) it proves a slice of a few ms
    bool done() const;
    float progress() const;     // 0..1
    std::string stage() const;  // what runs now, for the progress line ("Drawing the hint", "Tap 5 of 28", ...)
    const ProofResult& result() const;  // once done()

private:
    struct Work;
    std::unique_ptr<Work> work_;
    std::thread thread_;
};
