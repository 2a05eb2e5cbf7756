// One play of a level by the level checker's rules: the real play scene, headless, on an engine of its own
// (no window, no sound, no level picture unless asked), driven by scripted pointer input at a finger's
// pace and advanced one frame per call, so a caller can run it through or spread it over its own frames.
// Scenes floor: plays the scenes as the game builds them. Its engine is current on the calling thread from
// construction on (Engine::Scope lets a caller step it beside another engine on the same thread).
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class InputRecording;
}  // namespace platform
class Character;
class GameController;

namespace proof {

inline constexpr double kTimeLimit = 15.0;  // game seconds from the level's start
inline constexpr float kPlayLeft = -2.2f, kPlayRight = 2.2f, kPlayBottom = -3.7f, kPlayTop = 4.2f;

// What a run plays: packaged level `number`, or with a text the player's level of that name (as the game
// plays one, stored in the run's own data folder; `number` then only names the run's files).
struct ProofLevel {
    int number = 1;
    std::string text;  // a level file's text; empty: the packaged level
    std::string name;
};

// What a level author asks to keep of a run.
struct RunWatch {
    bool trace = false;              // the ball's path on stderr
    std::filesystem::path shots;     // empty: no frames saved
    bool record = false;             // the run's input from its first frame, as `inkfall` replays it
    bool keepPicture = false;        // the win saves its level picture in the data folder
};

struct RunDef {
    std::filesystem::path assets;
    ProofLevel level;
    bool hint = true;  // false: the hint is left out (taps and random strokes need none; it is most of a start)
    RunWatch watch;
};

struct RunResult {
    bool won = false;
    bool lost = false;  // the ball is gone
    double seconds = 0.0;
    float ratio = -1.0f;     // the used ink the win stored; -1 without a win
    platform::Vector2 ball;  // level-local, where the run ended
};

// Where runs keep their data folders: memory where the system has one (every run writes preferences, and
// each write waits for two fsyncs: in memory they cost nothing, which is most of a proof's wall time on a
// disk), else the temporary folder.
std::filesystem::path scratchFolder();

class ProofRun {
public:
    // Builds the play scene now; its engine stays current on this thread until the run is destroyed.
    explicit ProofRun(const RunDef& def);
    ~ProofRun();
    ProofRun(const ProofRun&) = delete;
    ProofRun& operator=(const ProofRun&) = delete;

    // What the run does once the target shows, in order, in level-local units: a stroke drawn at a
    // finger's pace (resting a moment before the lift), or a lone tap.
    void addStroke(std::vector<platform::Vector2> points);
    void addTap(platform::Vector2 point);

    // One frame of the run (or none, where a stage ends); false once it is decided: then result() holds.
    // A win runs on until its result is stored (1.1 s after the contact).
    bool advance();
    bool finished() const { return stage_ == Stage::Done; }
    const RunResult& result() const { return result_; }
    // Game seconds so far: how far into its 15 s the run is.
    double time() const;

    // Free spots on a grid of columns x rows over the play area (level-local), skipping what collides,
    // what the interface covers and the ball's own spot. Steps one frame, for the interface's layout.
    std::vector<platform::Vector2> tapSpots(const LevelData& data, int columns, int rows);

    platform::Engine& engine() { return *engine_; }
    // The run's input from its first frame when RunWatch::record asked for it; else null.
    const platform::InputRecording* recording() const;
    const std::filesystem::path& dataFolder() const { return dataDir_; }

private:
    enum class Stage { Reveal, Acting, Finishing, Settling, Done };
    enum class Touch { Down, Move, Up, Rest };
    struct Step {
        Touch touch = Touch::Rest;
        platform::Vector2 world;
        std::optional<platform::Vector2> screen;  // fixed when the gesture began; else taken at its frame
    };
    struct Gesture {
        std::vector<platform::Vector2> points;  // one point: a tap
    };

    void playPlayerLevel();
    void dropPictureCapture();
    void frame();
    bool nextStep();
    void expand(const Gesture& gesture);
    void decide();
    GameController* controller() const;
    const Character* ball() const;
    platform::Vector2 origin() const;
    platform::Vector2 screen(platform::Vector2 world) const;
    bool overInterface(platform::Vector2 world) const;
    bool allAsleep() const;
    void observe();

    RunDef def_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    std::deque<Gesture> gestures_;
    std::deque<Step> steps_;
    Stage stage_ = Stage::Reveal;
    int settleFrames_ = 0;
    RunResult result_;
    platform::Vector2 lastBall_;
    double nextTrace_ = 0.0;
    double nextShot_ = 0.0;
};

}  // namespace proof
