#include "gameplay/PlayerLevelRecorder.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "progress/GameDataManager.h"
#include "progress/Log.h"
#include "progress/PlayerLevelFiles.h"

namespace {

// The ink share of the proof's run, when the level is proven.
std::optional<float> proofRatio(const platform::Application& app, const std::string& name) {
    const auto proof = PlayerLevelFiles::proof(app, name);
    if (!proof) return std::nullopt;
    const nlohmann::json line = nlohmann::json::parse(*proof, nullptr, false);
    const auto ratio = line.find("ratio");
    if (ratio == line.end() || !ratio->is_number()) return std::nullopt;
    return ratio->get<float>();
}

}  // namespace

void PlayerLevelRecorder::start() {
    if (GameDataManager::instance().getPlayerLevelForGameScene().empty()) {
        gameObject().setActive(false);
        return;
    }
    recording_.emplace(engine().screenWidth(), engine().screenHeight());
    firstFrame_ = engine().time().frameCount;
    // Where the pointer rests when the level opens: a replay starts with it there too.
    last_ = engine().input().mousePosition();
    add(platform::PointerEventType::Move);
}

// Rebuilt from the frame's state, which is all the game reads of it: a press and release within one frame
// stay both, moves within one frame are one.
void PlayerLevelRecorder::update() {
    if (!recording_) return;
    const platform::Input& input = engine().input();
    const platform::Vector2 at = input.mousePosition();
    const bool moved = at.x != last_.x || at.y != last_.y;
    last_ = at;
    if (input.getMouseButtonDown(0)) add(platform::PointerEventType::Down);
    else if (moved) add(platform::PointerEventType::Move);
    if (input.getMouseButtonUp(0)) add(platform::PointerEventType::Up);
    for (const std::string& key : input.keysPressed()) add(platform::PointerEventType::Key, key);
}

void PlayerLevelRecorder::add(platform::PointerEventType type, std::string key) {
    recording_->add({engine().time().frameCount - firstFrame_, type, last_, std::move(key)});
}

void PlayerLevelRecorder::keepWinningRun(float ratio) {
    if (!recording_) return;
    const std::string& name = GameDataManager::instance().getPlayerLevelForGameScene();
    const platform::Application& app = engine().app();
    const std::optional<float> proven = proofRatio(app, name);
    if (proven && *proven <= ratio && PlayerLevelFiles::solution(app, name)) return;
    if (PlayerLevelFiles::storeSolution(app, name, *recording_))
        Log::i("MYLEVELS", name + ": the winning run is kept as its solution");
}
