// Any text as a level file or a share file: refused with a line, or its level played in the real play scene
// for a few frames, where Box2D's live asserts and the sanitizers watch every obstacle, pin and hint the
// loader let through. A share file's solution is replayed over those frames.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "level/LevelFile.h"
#include "level/ShareFile.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {

// One engine for the whole run: its assets folder holds the packaged art and the level under test.
struct Game {
    Game() {
        platform::log::setEcho(false);
        root = fs::temp_directory_path() / ("inkfall-level-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "levels");
        const char* assets = std::getenv("INKFALL_ASSETS");
        if (assets)
            fs::create_directory_symlink(fs::absolute(fs::path(assets) / "art"), root / "assets" / "art");
        platform::EngineDef def;
        def.assetsRoot = root / "assets";
        def.persistentDataPath = root / "data";
        def.headless = true;
        engine = std::make_unique<platform::Engine>(def);
        platform::installStandardSubsystems(*engine);
        Scenes::registerAll(*engine);
    }
    ~Game() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    bool started = false;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    std::string text(reinterpret_cast<const char*>(data), size);
    // Every input goes through both readers; a share file plays its level.
    std::string problem;
    const std::optional<ShareFile> share = readShareFile(text, problem);
    if (share) text = share->levelText;
    if (!parseLevelFile(text, "Level_1.json")) {
        if (share) std::abort();  // the share file's reader let through a level the level reader refuses
        return 0;
    }
    if (!platform::files::writeAtomically(game.root / "assets" / "levels" / "Level_1.json", text))
        std::abort();
    if (share) game.engine->input().replay(*share->solution);
    GameDataManager::instance().setLevelForGameScene(1);
    if (game.started) {
        game.engine->loadScene(Scenes::kGame);  // as a retry does: the old level goes at the frame's end
        game.engine->frame();
    } else {
        game.engine->startWith(Scenes::kGame);
        game.started = true;
    }
    for (int frame = 0; frame < 4; ++frame) game.engine->frame();
    return 0;
}
