// The game's progress: best result per level, settings and rating state in the preference store, the chapter
// and level arithmetic, and the pictures of the level tiles. Depends on the engine (core, store, app, render)
// and progress/ only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "shared/GameState.h"

namespace platform {
class PreferenceStore;
class Sprite;
}  // namespace platform

// Levels are numbered 1..100 over the whole game, chapters 1..10, positions within a chapter 1..10.
// A level result is the used-ink fraction of its best solution; -1 when never solved, solved when above 0.
class GameDataManager : public platform::Component {
public:
    static constexpr const char* KEY_LEVEL_FINISH_PRE = "LevelUsedInk-";
    // A player's level's result: its own key, never a packaged level's.
    static constexpr const char* KEY_PLAYER_LEVEL_FINISH_PRE = "MyLevelUsedInk-";
    // "My levels": the player's level files, in the data folder.
    static constexpr const char* PLAYER_LEVEL_FOLDER = "levels";
    // The level templates "levels/mine/NAME" are the player's levels.
    static constexpr const char* PLAYER_LEVEL_TEMPLATE_PRE = "mine/";
    // The level template "levels/edited" is the level the editor play-tests.
    static constexpr const char* EDITED_LEVEL_TEMPLATE = "edited";
    static constexpr const char* KEY_GAME_SOUND = "GameSound";
    static constexpr const char* KEY_GAME_MUSIC = "GameMusic";
    static constexpr const char* LEVEL_IN_GAME = "LevelInGame";
    static constexpr const char* KEY_HAS_SHOW_RATE = "HasShowRate";
    static constexpr const char* KEY_NEED_RATE = "NeedRate";
    static constexpr const char* KEY_LAST_RATE_DATE = "LastRateDate";
    static constexpr const char* KEY_3_STAR_COUNT_SINCE_LAST_RATE = "Rate3StarCountSinceLastRate";

    // Chapter number -> levels in it, in chapter order; the arithmetic below walks it in this order.
    static inline const std::vector<std::pair<int, int>> chapterAndLevels{
        {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}};

    // The single instance. The first call (and the first call after its object went away, e.g. with the
    // engine) creates an unnamed object that survives scene switches. Needs a live engine.
    static GameDataManager& instance();

    ~GameDataManager() override;

    // --- Progress ---------------------------------------------------------------------------------
    // Stores the fraction as given, replacing any earlier one; keeping the best is the caller's rule.
    void finishLevel(int levelIndex, float usedInk);
    // -1 when absent, and when the stored value is not a finite fraction of at least 0 (logged).
    float getLevelUsedInk(int levelIndex) const;
    bool isLevelFinish(int levelIndex) const;
    bool isAllLevelFinish() const;
    // The saved picture of the level when `starCount` >= 1 and one exists, else the packaged one, else null.
    std::shared_ptr<platform::Sprite> getLevelSprite(int levelIndex, int starCount) const;

    // --- Chapter and level arithmetic -------------------------------------------------------------
    int getLevelCount() const;
    // -1 for a chapter number that is not in the table.
    int getChapterLevelsCount(int chapterIndex) const;
    // 0 and below give 1; numbers beyond the last level give -1.
    int getChapterByLevelIndex(int levelIndex) const;
    // Chapters up to one past the last (any chapter beyond gives the same); 1 for chapters <= 1.
    int getChapterFirstLevelIndex(int chapterIndex) const;
    int getLevelIndexByChapteAndLevel(int chatper, int levelIndex) const;
    // Position (1-based) of the first unsolved level of the chapter, 0 when all are solved or the chapter
    // is not in the table (a stored chapter number may be anything).
    int getFirstUnpassLevel(int chapterIndex) const;
    // First chapter with an unsolved level; 1 when every level is solved.
    int getFirstUnpassChapter() const;

    // --- Settings and rating state ----------------------------------------------------------------
    void setGameSound(bool on);
    bool getGameSound() const;
    void setGameMusic(bool on);
    bool getGameMusic() const;
    // Choosing a packaged level ends the player's level's turn.
    void setLevelForGameScene(int levelIndex);
    int getLevelForGameScene() const;
    // The player's level (its name in PLAYER_LEVEL_FOLDER) the play scene plays in place of the packaged
    // one; empty for none. Kept for the run only: the next start plays the packaged level again.
    void setPlayerLevelForGameScene(std::string name);
    const std::string& getPlayerLevelForGameScene() const { return playerLevel_; }
    // The level the editor play-tests, as a level file's text: the play scene plays it in place of any
    // other while it is set, and a win there stores no result and no picture. Empty for none; kept for the
    // run only.
    void setEditedLevelForGameScene(std::string levelText);
    const std::string& getEditedLevelForGameScene() const { return editedLevel_; }
    // The result of what the play scene plays, the player's level or the packaged one, read and stored
    // as getLevelUsedInk and finishLevel do.
    float getPlayedLevelUsedInk() const;
    // A player's level's result by its name, as getLevelUsedInk reads a packaged one's.
    float getPlayerLevelUsedInk(const std::string& name) const;
    void finishPlayedLevel(float usedInk);
    // Stores a player's level file in PLAYER_LEVEL_FOLDER, replacing one of the same name, and returns the
    // name it is known by: `wanted`'s letters, digits, spaces, '-' and '_' (a name from outside never makes
    // a path of its own). Nothing when it cannot be written (logged).
    std::optional<std::string> storePlayerLevel(std::string_view wanted, std::string_view levelText);
    void setHasShowRate(bool shown);
    bool hasShowRate() const;
    void setNeedRate(bool need);
    bool needRate() const;
    // Empty when no date was stored.
    void setLastRateDate(std::string date);
    std::string getLastRateDate() const;
    void set3StarCountSinceLastRate(int count);
    int get3StarCountSinceLastRate() const;

    // Today's local date as "yyyyMMdd".
    static std::string getDateString();

protected:
    void onDestroy() override;

private:
    platform::PreferenceStore& prefs() const;
    float usedInkAt(const std::string& key) const;
    std::shared_ptr<platform::Sprite> savedLevelSprite(int levelIndex) const;
    std::shared_ptr<platform::Sprite> packagedLevelSprite(int levelIndex) const;

    static inline EngineOwned<GameDataManager*> instance_;
    std::string playerLevel_;
    std::string editedLevel_;
};
