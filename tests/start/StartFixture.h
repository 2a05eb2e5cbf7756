// The start scene through the real scene headless: stored progress set up first, pages found by path,
// presses at an element's place on the screen as a finger would make them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"
#include "progress/GameDataManager.h"
#include "progress/UIConst.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace start_test {

inline constexpr std::string_view kStartPageName = "StartUI/StartPage";

using platform::GameObject;
using testing_support::Harness;
using testing_support::HarnessDef;

class StartMenus : public testing::Test {
protected:
    explicit StartMenus(HarnessDef def = {}) : harness(std::make_unique<Harness>(def)) {}

    // Stores the used-ink fraction that gives `stars` (3: 0.2, 2: 0.5, 1: 0.9) for each level listed.
    static void solve(int firstLevel, std::initializer_list<int> stars) {
        int level = firstLevel;
        for (int s : stars)
            GameDataManager::instance().finishLevel(level++, s == 3 ? 0.2f : s == 2 ? 0.5f : 0.9f);
    }
    // The mode the play scene leaves before it loads the start scene; stored after the boot, since the
    // audio manager's first activation there resets it.
    void storeMode(int mode) { mode_ = mode; }
    void storeChapter(int chapter) { harness->store().setInt(UIConst::CURRENT_CHAPTER_INDEX, chapter); }

    // Boots as the app does, then enters the start scene with the stored mode and runs its first frames
    // (page restore, tiles, list placement).
    void open() {
        harness->start(Scenes::kBoot);
        harness->step(2);
        if (mode_) {
            harness->store().setInt(UIConst::LOAD_STARTSCENE_MODE, *mode_);
            harness->engine().loadScene(Scenes::kStart);
            harness->step();
        }
        harness->step(2);
    }

    // The chapter list as the player reaches it from the start page.
    void openChapters() {
        open();
        press(std::string(kStartPageName) + "/Levels");
        harness->step();
    }

public:
    // The object at `path` ("StartUI/SelectedPage/ChapterPanel"), inactive ones included.
    GameObject* find(std::string_view path) const {
        GameObject* at = nullptr;
        std::size_t begin = 0;
        while (begin <= path.size()) {
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string_view name = path.substr(begin, end - begin);
            GameObject* next = nullptr;
            if (!at) {
                for (const auto& o : harness->engine().objects())
                    if (!o->destroyed() && !o->parent() && o->name() == name) next = o.get();
            } else {
                for (GameObject* c : at->children())
                    if (c->name() == name) next = c;
            }
            if (!next) return nullptr;
            at = next;
            begin = end + 1;
        }
        return at;
    }
    GameObject& at(std::string_view path) const {
        GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    bool shows(std::string_view path) const {
        const GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    platform::Vector2 centreOf(std::string_view path) const {
        const platform::Rect& r = at(path).getComponent<platform::RectTransform>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // A press and a release on the element's centre, one frame each.
    void press(std::string_view path) {
        const platform::Vector2 p = centreOf(path);
        pressAt(p);
    }
    // Presses the first listed interface element whose button has this handler; false when none shows.
    bool pressHandler(std::string_view handler) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.handler && *node.handler == handler && node.interactable) {
                pressAt({node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f});
                return true;
            }
        return false;
    }
    void pressAt(platform::Vector2 p) {
        platform::Input& input = harness->engine().input();
        input.scriptMouseMove(p);
        input.scriptMouseDown(0, p);
        harness->step();
        input.scriptMouseUp(0, p);
        harness->step();
    }

    std::unique_ptr<Harness> harness;

private:
    std::optional<int> mode_;
};

inline constexpr std::string_view kStartPage = "StartUI/StartPage";
inline constexpr std::string_view kSelected = "StartUI/SelectedPage";
inline constexpr std::string_view kChapters = "StartUI/SelectedPage/ChapterPanel";
inline constexpr std::string_view kLevels = "StartUI/SelectedPage/LevelPanel";
inline constexpr std::string_view kMyLevels = "StartUI/SelectedPage/MyLevelsPanel";
inline const std::string kChapterList = "StartUI/SelectedPage/ChapterPanel/ChapterList";
inline const std::string kLevelList = "StartUI/SelectedPage/LevelPanel/LevelList";

inline std::string chapterTile(int c) { return kChapterList + "/Content/Chapter" + std::to_string(c); }
inline std::string chapterTileFace(int c) { return chapterTile(c) + "/Face"; }
inline std::string levelTile(int p) { return kLevelList + "/Content/Level" + std::to_string(p); }

}  // namespace start_test
