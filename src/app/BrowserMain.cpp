// inkfall in a browser page: the query string takes the command line's level, size and data options
// (?level=3&size=540x960&data=NAME); the data folder lives in the page's database, and the browser runs the
// frames.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Summary.h"
#include "app/UIDump.h"
#include "gameplay/GameController.h"
#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace {

// Where the build packs the assets.
constexpr const char* kAssets = "/assets";
constexpr const char* kDataRoot = "/data";
constexpr const char* kDefaultArea = "inkfall";
constexpr std::size_t kMaxAreaName = 64;

// The work of the frames since a script last asked (window.inkfall.frameTimes()), in milliseconds; the oldest
// go when a script asks too rarely.
class FrameTimes {
public:
    void add(double ms) {
        times_[next_ % times_.size()] = static_cast<float>(ms);
        ++next_;
    }
    std::string take() {
        const std::size_t first = next_ > times_.size() ? next_ - times_.size() : 0;
        std::string text = "[";
        for (std::size_t i = first; i < next_; ++i) {
            if (i > first) text += ",";
            text += std::to_string(times_[i % times_.size()]);
        }
        next_ = 0;
        return text + "]";
    }

private:
    std::array<float, 4096> times_{};
    std::size_t next_ = 0;
};

struct Page {
    CommandLine options;
    std::unique_ptr<platform::Engine> engine;
    SDL_Window* window = nullptr;
    platform::web::CanvasSize canvas;
    Uint64 last = 0;
    bool drawn = false;
    FrameTimes times;
};

Page gPage;

// The query's options as arguments, so they are checked as the desktop checks its command line.
std::vector<std::string> argumentsFrom(const std::map<std::string, std::string>& query) {
    std::vector<std::string> args;
    for (const char* key : {"level", "size"}) {
        const auto it = query.find(key);
        if (it == query.end()) continue;
        args.push_back(std::string("--") + key);
        args.push_back(it->second);
    }
    return args;
}

bool isAreaName(const std::string& name) {
    if (name.empty() || name.size() > kMaxAreaName) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

// `data` names a storage area, never a path: anything else than a plain name keeps the default area.
std::string dataFolder(const std::map<std::string, std::string>& query) {
    const auto it = query.find("data");
    std::string area = kDefaultArea;
    if (it != query.end() && isAreaName(it->second)) area = it->second;
    if (it != query.end() && !isAreaName(it->second))
        std::fprintf(stderr, "inkfall: data=%s is not a storage area name (letters, digits, - and _); using %s\n",
                     it->second.c_str(), kDefaultArea);
    return std::string(kDataRoot) + "/" + area;
}

void followCanvas(Page& page) {
    const platform::web::CanvasSize size = platform::web::fitCanvas(page.options.width, page.options.height);
    if (size == page.canvas) return;
    page.canvas = size;
    SDL_SetWindowSize(page.window, size.width, size.height);
    page.engine->setScreenSize(size.width, size.height);
}

void frame() {
    Page& page = gPage;
    followCanvas(page);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The game draws and presses with the pointer; SDL copies the first finger to it, as it does on the
        // desktop. Handing over the finger events as well would make every tap two presses.
        if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION) continue;
        page.engine->input().handleEvent(event);
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    page.engine->frame(static_cast<double>(now - page.last) / frequency);
    page.last = now;
    if (page.engine->renderer()) page.engine->renderer()->present();
    page.times.add(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / frequency);
    if (!page.drawn) platform::web::markFirstFrame();
    page.drawn = true;
}

void start(const std::string& folder) {
    Page& page = gPage;
    page.canvas = platform::web::fitCanvas(page.options.width, page.options.height);
    platform::EngineDef def;
    def.assetsRoot = kAssets;
    def.persistentDataPath = folder;
    def.headless = false;
    def.screenWidth = page.canvas.width;
    def.screenHeight = page.canvas.height;
    page.engine = std::make_unique<platform::Engine>(def);
    platform::Engine& engine = *page.engine;
    platform::installStandardSubsystems(engine);
    engine.setSubsystem(platform::Audio::open());
    engine.app().setUrlOpener(platform::web::openInNewTab);
    Scenes::registerAll(engine);

    int level = page.options.level;
    if (level > 0)
        if (const auto refusal = GameController::levelRefusal(engine, level)) {
            std::fprintf(stderr, "inkfall: level=%d: %s; starting from the start page\n", level, refusal->c_str());
            level = 0;
        }
    if (level > 0) GameDataManager::instance().setLevelForGameScene(level);
    engine.startWith(level > 0 ? Scenes::kGame : Scenes::kBoot);

    page.window = SDL_CreateWindow("Inkfall", 0, 0, page.canvas.width, page.canvas.height, 0);
    if (!page.window) {
        std::fprintf(stderr, "inkfall: cannot draw on the page: %s\n", SDL_GetError());
        return;
    }
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{page.window, page.canvas.width, page.canvas.height}));
    platform::web::publish("summary", [] { return runSummary(*gPage.engine); });
    platform::web::publish("uiDump", [] { return uiDump(*gPage.engine); });
    platform::web::publish("frameTimes", [] { return gPage.times.take(); });
    page.last = SDL_GetPerformanceCounter();
    platform::web::runFrames(frame);
}

}  // namespace

int main() {
    const auto query = platform::web::queryParameters();
    std::string error;
    if (auto options = parseCommandLine(argumentsFrom(query), error)) {
        gPage.options = *options;
    } else {
        std::fprintf(stderr, "inkfall: %s; starting without the query's options\n", error.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "inkfall: SDL failed to start: %s\n", SDL_GetError());
        return 1;
    }
    const std::string folder = dataFolder(query);
    platform::web::openDataFolder(folder, [folder](bool) { start(folder); });
    return 0;
}
