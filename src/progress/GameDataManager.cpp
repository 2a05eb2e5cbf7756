/*
 * Keeps the player's progress, settings and rating state as entries in the engine's preference
 * store, and does the arithmetic between chapters and levels. Numbered levels and the player's own
 * levels have separate key prefixes but share one reader, usedInkAt(), which turns absent or
 * unusable records into -1. Which level is being played is decided in a fixed order: edited text
 * first, then a named player level, then the stored level number. Level numbers run on through the
 * chapters from 1, so per-chapter positions are converted before a record is looked up.
 */
#include "progress/GameDataManager.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/WriteQueue.h"
#include "progress/Log.h"
#include "progress/PlayerLevelFiles.h"
#include "progress/UIConst.h"

namespace {

std::optional<int> levelsOf(int chapterIndex) {
    for (const auto& [chapter, levels] : GameDataManager::chapterAndLevels)
        if (chapter == chapterIndex) return levels;
    return std::nullopt;
}

// The whole picture, pivot at its centre; null when the file is no readable PNG (the reader logs it, naming
// the file).
std::shared_ptr<platform::Sprite> loadSprite(const std::filesystem::path& file) {
    auto texture = platform::Texture::loadPng(file);
    if (!texture) return nullptr;
    return platform::Sprite::fromTexture(std::make_shared<platform::Texture>(std::move(*texture)),
                                         {0.5f, 0.5f});
}

// Real results are never negative, so this can't be mistaken for one; it also fails the "greater
// than 0" test in isLevelFinish().
constexpr float kNoResult = -1.0f;

std::string levelKey(int levelIndex) {
    return GameDataManager::KEY_LEVEL_FINISH_PRE + std::to_string(levelIndex);
}

}  // namespace

GameDataManager& GameDataManager::instance() {
    // An object marked destroyed may still be in memory, so a non-null pointer alone isn't enough;
    // in that case a new manager is made.
    if (instance_ && !instance_->destroyed()) return *instance_;
    platform::Engine* engine = platform::Engine::current();
    assert(engine && "GameDataManager::instance needs a live engine");
    platform::GameObject& object = engine->createObject("");
    object.setPersistent(true);
    instance_ = &object.addComponent<GameDataManager>();
    return *instance_;
}

GameDataManager::~GameDataManager() {
    // Cleared only if it still points here: instance() may already have put a successor in place
    // while this one was waiting to be freed.
    if (instance_ == this) instance_ = nullptr;
}

void GameDataManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

platform::PreferenceStore& GameDataManager::prefs() const { return engine().prefs(); }

// --- Progress -------------------------------------------------------------------------------------

void GameDataManager::finishLevel(int levelIndex, float usedInk) {
    prefs().setFloat(levelKey(levelIndex), usedInk);
}

float GameDataManager::getLevelUsedInk(int levelIndex) const { return usedInkAt(levelKey(levelIndex)); }

float GameDataManager::usedInkAt(const std::string& key) const {
    const float stored = prefs().getFloat(key, kNoResult);
    // An exact comparison works because -1 is represented exactly in a float. It also lets a level
    // without a record return before the check below, which would log an error for it.
    if (stored == kNoResult) return kNoResult;
    // NaN compares false with everything: such a record would stay unsolved and never be beaten.
    if (!(stored >= 0.0f && std::isfinite(stored))) {
        Log::e("PROGRESS",
               key + ": stored result " + std::to_string(stored) + " is no fraction, read as no result");
        return kNoResult;
    }
    return stored;
}

float GameDataManager::getPlayedLevelUsedInk() const {
    // Edited text hides any other selection, so a level under edit has no earlier result to beat.
    if (!editedLevel_.empty()) return kNoResult;
    if (playerLevel_.empty()) return getLevelUsedInk(getLevelForGameScene());
    return getPlayerLevelUsedInk(playerLevel_);
}

float GameDataManager::getPlayerLevelUsedInk(const std::string& name) const {
    return usedInkAt(KEY_PLAYER_LEVEL_FINISH_PRE + name);
}

std::optional<std::string> GameDataManager::storePlayerLevel(std::string_view wanted,
                                                             std::string_view levelText) {
    const std::string name = PlayerLevelFiles::nameFor(wanted);
    const platform::Application& app = engine().app();
    const std::filesystem::path file = PlayerLevelFiles::levelPath(app, name);
    // Checked before anything is read or written, so a refused path leaves both the disk and the
    // records untouched.
    if (!app.writeStaysInData(file)) return std::nullopt;
    // Read before the write replaces it, as the old text is needed to tell whether the level
    // changed.
    const auto before = platform::files::readText(file, PlayerLevelFiles::kMaxBytes);
    if (!platform::files::createDirectories(file.parent_path()) ||
        !platform::files::writeAtomically(file, levelText)) {
        Log::e("PROGRESS", file.string() + ": cannot write the level");
        return std::nullopt;
    }
    // A best result belongs to the level it was won on: a changed level under the same name starts unsolved.
    if (before && *before != levelText) prefs().deleteKey(KEY_PLAYER_LEVEL_FINISH_PRE + name);
    // The name as stored, which can differ from the wanted one; the record keys are built from
    // this form.
    return name;
}

void GameDataManager::finishPlayedLevel(float usedInk) {
    // Results on edited text are dropped, so trying out a level never changes a stored record.
    if (!editedLevel_.empty()) return;
    if (playerLevel_.empty()) return finishLevel(getLevelForGameScene(), usedInk);
    prefs().setFloat(KEY_PLAYER_LEVEL_FINISH_PRE + playerLevel_, usedInk);
}

bool GameDataManager::isLevelFinish(int levelIndex) const { return getLevelUsedInk(levelIndex) > 0.0f; }

bool GameDataManager::isAllLevelFinish() const {
    const int count = getLevelCount();
    for (int level = 1; level <= count; ++level)
        if (!isLevelFinish(level)) return false;
    return true;
}

std::shared_ptr<platform::Sprite> GameDataManager::getLevelSprite(int levelIndex, int starCount) const {
    // Without a star the saved picture isn't looked for; with one, a missing or unreadable picture
    // falls through to the packaged one.
    if (starCount >= 1)
        if (auto saved = savedLevelSprite(levelIndex)) return saved;
    return packagedLevelSprite(levelIndex);
}

// A picture saved after a win; unreadable files are reported and the caller falls back. A win's picture
// is written off the frame: a tile read right after it waits for it rather than show the one before.
std::shared_ptr<platform::Sprite> GameDataManager::savedLevelSprite(int levelIndex) const {
    const std::string path = engine().app().persistentDataPath() + UIConst::SCREENSHOTFOLDER + "Level_" +
                             std::to_string(levelIndex) + ".png";
    engine().subsystem<platform::WriteQueue>().settle(path);
    if (!platform::files::exists(path)) return nullptr;
    return loadSprite(path);
}

// Decoded once per process: every scene build shows the house ads' chapter pictures.
std::shared_ptr<platform::Sprite> GameDataManager::packagedLevelSprite(int levelIndex) const {
    const auto path = engine().resources().find("LevelScreenShots/" + std::to_string(levelIndex), {".png"});
    if (!path) return nullptr;
    // Null, with the decoder's line naming the file, when it cannot be read.
    return platform::Sprite::loadPng(*path);
}

// --- Chapter and level arithmetic -----------------------------------------------------------------

int GameDataManager::getLevelCount() const {
    int count = 0;
    for (const auto& entry : chapterAndLevels) count += entry.second;
    return count;
}

int GameDataManager::getChapterLevelsCount(int chapterIndex) const {
    // An unknown chapter gives -1, which differs from the 0 the sums below use for it.
    return levelsOf(chapterIndex).value_or(-1);
}

int GameDataManager::getChapterByLevelIndex(int levelIndex) const {
    for (const auto& [chapter, levels] : chapterAndLevels) {
        // Takes off each chapter's levels until the rest falls within one. With 20 levels per
        // chapter, level 45 leaves 25, then 5, then -15, so it is in the third. An index past the
        // last level runs out of chapters and gives -1; zero or less gives the first chapter.
        levelIndex -= levels;
        if (levelIndex <= 0) return chapter;
    }
    return -1;
}

int GameDataManager::getChapterFirstLevelIndex(int chapterIndex) const {
    int first = 1;
    // Chapters absent from the table add nothing. With 20 levels in each, chapter 3 starts at 1 +
    // 20 + 20 = 41.
    for (int chapter = 1; chapter < chapterIndex; ++chapter) first += levelsOf(chapter).value_or(0);
    return first;
}

int GameDataManager::getLevelIndexByChapteAndLevel(int chatper, int levelIndex) const {
    // Both numbers count from 1, hence the -1: if chapter 3 starts at 41, its level 5 is 41 + 5 -
    // 1 = 45. The level isn't checked against the chapter's size.
    return getChapterFirstLevelIndex(chatper) + levelIndex - 1;
}

// Returns a position within the chapter, counted from 1, although the records are looked up by
// game-wide number. 0 means that every level is solved or that the chapter is unknown.
int GameDataManager::getFirstUnpassLevel(int chapterIndex) const {
    const std::optional<int> levels = levelsOf(chapterIndex);
    const int first = getChapterFirstLevelIndex(chapterIndex);
    for (int i = 0; i < levels.value_or(0); ++i)
        if (!isLevelFinish(first + i)) return i + 1;
    return 0;
}

// Chapter starts come from the fixed LEVEL_PER_CHAPTER stride here, and the table gives only how
// many levels to test. The result is also 1 when everything is solved, so callers that must tell
// the two apart need isAllLevelFinish().
int GameDataManager::getFirstUnpassChapter() const {
    for (const auto& [chapter, levels] : chapterAndLevels)
        for (int j = 0; j < levels; ++j)
            if (!isLevelFinish((chapter - 1) * UIConst::LEVEL_PER_CHAPTER + 1 + j)) return chapter;
    return 1;
}

// --- Settings and rating state --------------------------------------------------------------------

void GameDataManager::setGameSound(bool on) { prefs().setInt(KEY_GAME_SOUND, on ? 1 : 0); }

// Sound is on until the player turns it off; a stored value other than 1 reads as off.
bool GameDataManager::getGameSound() const { return prefs().getInt(KEY_GAME_SOUND, 1) == 1; }

void GameDataManager::setGameMusic(bool on) { prefs().setInt(KEY_GAME_MUSIC, on ? 1 : 0); }

bool GameDataManager::getGameMusic() const { return prefs().getInt(KEY_GAME_MUSIC, 1) == 1; }

void GameDataManager::setLevelForGameScene(int levelIndex) {
    // A remembered player level would otherwise keep taking precedence over the number stored
    // next.
    playerLevel_.clear();
    prefs().setInt(LEVEL_IN_GAME, levelIndex);
}

// Held in memory only, unlike the level number, so it doesn't outlast this object. An empty name
// hands the choice back to the stored number.
void GameDataManager::setPlayerLevelForGameScene(std::string name) { playerLevel_ = std::move(name); }

// While this text is non-empty, results are neither read nor recorded; passing an empty string
// ends that.
void GameDataManager::setEditedLevelForGameScene(std::string levelText) { editedLevel_ = std::move(levelText); }

int GameDataManager::getLevelForGameScene() const { return prefs().getInt(LEVEL_IN_GAME, 1); }

void GameDataManager::setHasShowRate(bool shown) { prefs().setInt(KEY_HAS_SHOW_RATE, shown ? 1 : 0); }

bool GameDataManager::hasShowRate() const { return prefs().getInt(KEY_HAS_SHOW_RATE, 0) == 1; }

void GameDataManager::setNeedRate(bool need) { prefs().setInt(KEY_NEED_RATE, need ? 1 : 0); }

// Starts as true on a fresh install, whereas hasShowRate() starts as false.
bool GameDataManager::needRate() const { return prefs().getInt(KEY_NEED_RATE, 1) == 1; }

void GameDataManager::setLastRateDate(std::string date) {
    prefs().setString(KEY_LAST_RATE_DATE, std::move(date));
}

std::string GameDataManager::getLastRateDate() const { return prefs().getString(KEY_LAST_RATE_DATE, ""); }

void GameDataManager::set3StarCountSinceLastRate(int count) {
    prefs().setInt(KEY_3_STAR_COUNT_SINCE_LAST_RATE, count);
}

int GameDataManager::get3StarCountSinceLastRate() const {
    return prefs().getInt(KEY_3_STAR_COUNT_SINCE_LAST_RATE, 0);
}

// Gives the local calendar day, so the text changes at the device's own midnight. The fixed year,
// month, day order makes later dates compare greater as strings.
std::string GameDataManager::getDateString() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Eight digits and the terminator take 9 of the 16 bytes; strftime() returns the length
    // without the terminator.
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d", &local);
    return std::string(text, length);
}
