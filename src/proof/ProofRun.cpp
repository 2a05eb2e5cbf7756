#include "proof/ProofRun.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "gameplay/GameController.h"
#include "level/Character.h"
#include "level/Level.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/ui/UISystem.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotCapture.h"

namespace proof {
namespace {

using platform::Vector2;

constexpr double kRevealWait = 2.1;   // the target shows after 2 s; a player waits for it
constexpr float kFingerSpeed = 4.0f;  // world units per second
constexpr float kStep = 1.0f / 60.0f;
constexpr int kRestFrames = 6;        // a finger rests a moment at the end of a stroke before lifting
constexpr int kSettleFrames = 80;     // the result is stored 1.1 s after the contact
constexpr double kTracePeriod = 0.25;  // seconds between two trace lines
constexpr double kShotPeriod = 0.5;    // seconds between two saved frames
// How far outside the play area a body may be before it counts as gone.
constexpr float kGone = 1.0f;
constexpr float kBallSpot = 0.4f;  // a tap this close to the ball's start is skipped

// Runs of several proofs, threads or processes never share a folder.
std::filesystem::path freshDataFolder() {
    static std::atomic<unsigned> serial{0};
    return scratchFolder() /
           ("inkfall-proof-" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1)));
}

}  // namespace

std::filesystem::path scratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path(ec);
}

ProofRun::ProofRun(const RunDef& def) : def_(def), dataDir_(freshDataFolder()) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    platform::EngineDef engineDef;
    engineDef.assetsRoot = def_.assets;
    engineDef.persistentDataPath = dataDir_;
    engine_ = std::make_unique<platform::Engine>(engineDef);
    platform::installStandardSubsystems(*engine_);
    if (!def_.watch.shots.empty())
        engine_->setSubsystem(
            std::make_unique<platform::Renderer>(*engine_, platform::RendererDef{nullptr, 540, 960}));
    if (!def_.hint)
        Scenes::registerLevelLoader(*engine_, [](LevelData& d) {
            d.hint.clear();
            d.tutorialType = TutorialType::Manual;
        });
    Scenes::registerAll(*engine_);
    // Recorded from the first frame, so a replay from the command line lines up frame by frame.
    if (def_.watch.record) engine_->input().startRecording();
    GameDataManager::instance().setLevelForGameScene(def_.level.number);
    if (!def_.level.text.empty()) playPlayerLevel();
    engine_->startWith(Scenes::kGame);
    if (!def_.watch.keepPicture) dropPictureCapture();
}

ProofRun::~ProofRun() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void ProofRun::addStroke(std::vector<Vector2> points) {
    if (!points.empty()) gestures_.push_back({std::move(points)});
}

void ProofRun::addTap(Vector2 point) { gestures_.push_back({{point}}); }

double ProofRun::time() const { return engine_->time().time; }

const platform::InputRecording* ProofRun::recording() const { return engine_->input().recording(); }

bool ProofRun::advance() {
    switch (stage_) {
        case Stage::Reveal:
            if (time() < kRevealWait) {
                frame();
                return true;
            }
            stage_ = Stage::Acting;
            [[fallthrough]];
        case Stage::Acting:
            if (nextStep()) return true;
            stage_ = Stage::Finishing;
            [[fallthrough]];
        case Stage::Finishing:
            // Once every body sleeps nothing can wake them (no input comes any more): the run is decided.
            if (time() < kTimeLimit && !controller()->isWin && ball() && !allAsleep()) {
                frame();
                return true;
            }
            decide();
            if (!result_.won) {
                stage_ = Stage::Done;
                return false;
            }
            stage_ = Stage::Settling;
            settleFrames_ = kSettleFrames;
            [[fallthrough]];
        case Stage::Settling:
            if (settleFrames_ > 0) {
                --settleFrames_;
                frame();
                return true;
            }
            result_.ratio = GameDataManager::instance().getPlayedLevelUsedInk();
            stage_ = Stage::Done;
            return false;
        case Stage::Done:
            return false;
    }
    return false;
}

void ProofRun::decide() {
    result_.won = controller()->isWin;
    result_.lost = !result_.won && !ball();
    result_.seconds = time();
    result_.ball = lastBall_;
}

// The next scripted touch and its frame; false when the script is done.
bool ProofRun::nextStep() {
    if (steps_.empty()) {
        if (gestures_.empty()) return false;
        expand(gestures_.front());
        gestures_.pop_front();
    }
    const Step step = steps_.front();
    steps_.pop_front();
    platform::Input& input = engine_->input();
    const Vector2 at = step.screen ? *step.screen : screen(step.world);
    if (step.touch == Touch::Down) input.scriptMouseDown(0, at);
    if (step.touch == Touch::Move) input.scriptMouseMove(at);
    if (step.touch == Touch::Up) input.scriptMouseUp(0, at);
    frame();
    return true;
}

// A stroke's touches are placed from the level's offset as the stroke begins, a tap's screen point as it
// begins: the same arithmetic, in the same order, as a hand-written script of the gesture.
void ProofRun::expand(const Gesture& gesture) {
    const Vector2 o = origin();
    const std::vector<Vector2>& local = gesture.points;
    if (local.size() == 1) {
        const Vector2 at = screen(local.front() + o);
        steps_.push_back({Touch::Down, {}, at});
        steps_.push_back({Touch::Up, {}, at});
        return;
    }
    steps_.push_back({Touch::Down, local.front() + o, std::nullopt});
    for (std::size_t i = 0; i + 1 < local.size(); ++i) {
        const Vector2 a = local[i] + o;
        const Vector2 b = local[i + 1] + o;
        const int steps =
            std::max(1, static_cast<int>(std::ceil(Vector2::distance(a, b) / (kFingerSpeed * kStep))));
        for (int s = 1; s <= steps; ++s)
            steps_.push_back(
                {Touch::Move, a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)), std::nullopt});
    }
    for (int i = 0; i < kRestFrames; ++i) steps_.push_back({Touch::Rest, {}, Vector2{}});
    steps_.push_back({Touch::Up, local.back() + o, std::nullopt});
}

std::vector<Vector2> ProofRun::tapSpots(const LevelData& data, int columns, int rows) {
    frame();  // lays the play screen's interface out
    const Vector2 o = origin();
    std::vector<Vector2> spots;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const Vector2 p{kPlayLeft + (kPlayRight - kPlayLeft) * (column + 0.5f) / columns,
                            kPlayBottom + (kPlayTop - kPlayBottom) * (row + 0.5f) / rows};
            if (engine_->physics().overlapPoint(p + o)) continue;
            if (overInterface(p + o)) continue;  // a tap there would press the screen, not the field
            if (Vector2::distance(p, data.character) < kBallSpot) continue;
            spots.push_back(p);
        }
    return spots;
}

// A failure is an error line, which fails the proof.
void ProofRun::playPlayerLevel() {
    if (const auto name = GameDataManager::instance().storePlayerLevel(def_.level.name, def_.level.text))
        GameDataManager::instance().setPlayerLevelForGameScene(*name);
}

// Nobody looks at the level picture: without its capture no off-screen view of the play area is made (two
// full-screen surfaces per run), and the win saves nothing. It only ever reads the game.
void ProofRun::dropPictureCapture() {
    ScreenShotCapture* capture = ScreenShotCapture::Instance();
    if (!controller() || !capture) return;
    engine_->destroyImmediate(capture->gameObject());
    controller()->screenShotCapture = nullptr;
}

void ProofRun::frame() {
    engine_->frame();
    observe();
}

GameController* ProofRun::controller() const { return GameController::instance; }

const Character* ProofRun::ball() const {
    const Level* level = controller() ? controller()->currentLevel : nullptr;
    return level ? level->character.get() : nullptr;
}

// The level root's offset from the screen fit: level-file points are local to it.
Vector2 ProofRun::origin() const { return controller()->currentLevel->transform().position().xy(); }

Vector2 ProofRun::screen(Vector2 world) const {
    return platform::Camera::main(*engine_)->worldToScreenPoint({world.x, world.y, 0.0f}).xy();
}

bool ProofRun::overInterface(Vector2 world) const {
    platform::UISystem* ui = platform::UISystem::of(*engine_);
    return ui && ui->raycast(screen(world));
}

// Every body that can still move is asleep (sensors such as the pointer do not count, nor bodies that fell
// out of the play area: nothing brings them back).
bool ProofRun::allAsleep() const {
    const Vector2 o = origin();
    for (const b2Body* b = engine_->physics().world().GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        const Vector2 at = Vector2{b->GetPosition().x, b->GetPosition().y} - o;
        if (at.y < kPlayBottom - kGone || at.x < kPlayLeft - kGone || at.x > kPlayRight + kGone) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor()) return false;
    }
    return true;
}

// Follows the ball for the trace and saves the frames an author asked for.
void ProofRun::observe() {
    if (!controller() || !controller()->currentLevel) return;
    if (const Character* c = ball()) lastBall_ = c->transform().position().xy() - origin();
    const double t = time();
    const int level = def_.level.number;
    if (def_.watch.trace && t >= nextTrace_) {
        nextTrace_ = t + kTracePeriod;
        std::fprintf(stderr, "level %d: t=%.2f ball=(%.2f, %.2f)%s\n", level, t, lastBall_.x, lastBall_.y,
                     ball() ? "" : " gone");
    }
    if (!def_.watch.shots.empty() && t >= nextShot_ && engine_->renderer()) {
        nextShot_ = t + kShotPeriod;
        char name[64];
        std::snprintf(name, sizeof name, "Level_%d_t%04.1f.png", level, t);
        engine_->renderer()->capture().savePng(def_.watch.shots / name);
    }
}

}  // namespace proof
