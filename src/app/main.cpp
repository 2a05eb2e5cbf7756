// inkfall: the game in a window, or headless for tools and checks (see the README for the options).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Summary.h"
#include "gameplay/GameController.h"
#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "progress/GameDataManager.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

struct Sdl {
    bool ok = false;
    explicit Sdl(Uint32 flags) { ok = SDL_Init(flags) == 0; }
    ~Sdl() { SDL_Quit(); }
};

bool saveScreenshot(platform::Engine& engine, const CommandLine& cl) {
    if (cl.screenshot.empty() || !engine.renderer()) return true;
    if (engine.renderer()->capture().savePng(cl.screenshot)) return true;
    std::fprintf(stderr, "inkfall: cannot write %s\n", cl.screenshot.c_str());
    return false;
}

// Runs the window until it closes or `frames` have passed; false when the window cannot open.
bool runWindow(platform::Engine& engine, const CommandLine& cl) {
    SDL_Window* window = SDL_CreateWindow("Inkfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          engine.screenWidth(), engine.screenHeight(), SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "inkfall: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{window, engine.screenWidth(), engine.screenHeight()}));
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && (cl.frames < 0 || engine.time().frameCount < cl.frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                engine.setScreenSize(event.window.data1, event.window.data2);
            engine.input().handleEvent(event);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.frame(static_cast<double>(now - last) / frequency);
        last = now;
        if (engine.renderer()) engine.renderer()->present();
        const int target = engine.time().targetFrameRate;
        if (target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double budget = 1.0 / target;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    const bool saved = saveScreenshot(engine, cl);
    engine.setSubsystem<platform::Renderer>(nullptr);
    SDL_DestroyWindow(window);
    return saved;
}

// Only the last frame is drawn: software rendering costs far more than the simulation, and nothing
// but the screenshot looks at the frames before it.
bool runHeadless(platform::Engine& engine, const CommandLine& cl) {
    const long frames = cl.frames < 0 ? 1 : cl.frames;
    for (long i = 1; i < frames; ++i) engine.frame();
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{nullptr, engine.screenWidth(), engine.screenHeight()}));
    engine.frame();
    return saveScreenshot(engine, cl);
}

int run(const CommandLine& cl, const char* argv0) {
    Sdl sdl(cl.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        std::fprintf(stderr, "inkfall: SDL failed to start: %s\n", SDL_GetError());
        return 1;
    }
    platform::EngineDef def;
    def.assetsRoot = cl.assets.empty() ? platform::Resources::defaultRoot(argv0) : cl.assets;
    def.persistentDataPath = cl.dataDir;
    def.headless = cl.headless;
    def.screenWidth = cl.width ? cl.width : (cl.headless ? kHeadlessWidth : kWindowWidth);
    def.screenHeight = cl.height ? cl.height : (cl.headless ? kHeadlessHeight : kWindowHeight);
    platform::Engine engine(def);
    platform::installStandardSubsystems(engine);
    if (!cl.headless) engine.setSubsystem(platform::Audio::open());
    Scenes::registerAll(engine);

    if (!cl.input.empty()) {
        auto recording = platform::InputRecording::load(cl.input);
        if (!recording) {
            std::fprintf(stderr, "inkfall: cannot replay %s\n", cl.input.c_str());
            return 1;
        }
        engine.input().replay(*recording);
    }
    if (!cl.record.empty()) engine.input().startRecording();
    if (cl.level > 0 && !GameController::levelExists(engine, cl.level)) {
        std::fprintf(stderr, "inkfall: --level %d: no such level (no levels/Level_%d.json under %s)\n",
                     cl.level, cl.level, def.assetsRoot.c_str());
        return 2;
    }
    if (cl.level > 0) GameDataManager::instance().setLevelForGameScene(cl.level);
    engine.startWith(cl.level > 0 ? Scenes::kGame : Scenes::kBoot);

    int status = (cl.headless ? runHeadless(engine, cl) : runWindow(engine, cl)) ? 0 : 1;
    if (!cl.record.empty() && engine.input().recording() && !engine.input().recording()->save(cl.record)) {
        std::fprintf(stderr, "inkfall: cannot write %s\n", cl.record.c_str());
        status = 1;
    }
    if (cl.summary) std::printf("%s\n", runSummary(engine).c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = parseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "inkfall: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (cl->headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    return run(*cl, argv[0]);
}
