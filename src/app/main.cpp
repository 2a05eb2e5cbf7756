// inkfall: the game in a window, or headless for tools and checks (see the README for the options).
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopWindow.h"
#include "app/FrameTimes.h"
#include "app/Summary.h"
#include "app/UIDump.h"
#include "editor/EditorRequest.h"
#include "gameplay/GameController.h"
#include "level/ShareFile.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/runtime/StandardSubsystems.h"
#include "platform/store/Files.h"
#include "progress/GameDataManager.h"
#include "progress/PlayerLevelFiles.h"
#include "scenes/Scenes.h"
#include "screenshots/ScreenShotHelper.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

// SIGTERM and SIGINT end a run as closing the window does: the loops look at the flag between frames, so
// the store, the summary and the screenshot are written as after any other end. A second signal, while
// that end is taking too long, kills at once.
volatile std::sig_atomic_t gStopRequested = 0;

void requestStop(int signal) {
    if (gStopRequested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gStopRequested = 1;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// A signal, or the game's own Quit.
bool stopRequested(platform::Engine& engine) { return gStopRequested != 0 || engine.app().quitRequested(); }

struct Sdl {
    bool ok = false;
    explicit Sdl(Uint32 flags) { ok = SDL_Init(flags) == 0; }
    ~Sdl() { SDL_Quit(); }
};

bool saveScreenshot(platform::Engine& engine, const CommandLine& cl) {
    if (cl.screenshot.empty() || !engine.renderer()) return true;
    if (engine.renderer()->capture().savePng(cl.screenshot)) return true;
    platform::log::error("inkfall", "cannot write " + cl.screenshot.string());
    return false;
}

// False once the window asks to close.
bool pumpEvents(platform::Engine& engine, SDL_Window* window) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            toggleFullscreen(window);
        engine.input().handleEvent(event);
    }
    followWindowSize(engine, window);
    return open;
}

void waitForFrameBudget(const platform::Engine& engine, Uint64 frameStart, double frequency) {
    const int target = engine.time().targetFrameRate;
    if (target <= 0) return;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double budget = 1.0 / target;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

// Runs the window until it closes, a stop signal arrives or `frames` have passed; false when the window
// cannot open.
bool runWindow(platform::Engine& engine, const CommandLine& cl, FrameTimes* times) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (cl.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Inkfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          engine.screenWidth(), engine.screenHeight(), flags);
    if (!window) {
        platform::log::error("inkfall", std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, kWindowMinimum, kWindowMinimum);
    followWindowSize(engine, window);
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{window, engine.screenWidth(), engine.screenHeight()}));
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!stopRequested(engine) && (cl.frames < 0 || engine.time().frameCount < cl.frames)) {
        if (times) times->begin();
        if (!pumpEvents(engine, window)) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        engine.frame(static_cast<double>(now - last) / frequency);
        last = now;
        if (times) times->end();
        if (engine.renderer()) engine.renderer()->present();
        // Written once the frame shows, so a reader of the file sees each line as its frame appears.
        if (times) times->write(engine.time().frameCount);
        waitForFrameBudget(engine, now, frequency);
    }
    const bool saved = saveScreenshot(engine, cl);
    engine.setSubsystem<platform::Renderer>(nullptr);
    SDL_DestroyWindow(window);
    return saved;
}

void attachOffscreenRenderer(platform::Engine& engine) {
    engine.setSubsystem(std::make_unique<platform::Renderer>(
        engine, platform::RendererDef{nullptr, engine.screenWidth(), engine.screenHeight()}));
}

void timedFrame(platform::Engine& engine, FrameTimes* times) {
    if (!times) {
        engine.frame();
        return;
    }
    times->begin();
    engine.frame();
    times->end();
    times->write(engine.time().frameCount);
}

// Only the last frame is drawn: software rendering costs far more than the simulation, and nothing
// but the screenshot looks at the frames before it. Timed frames are all drawn: a frame's time includes
// its render.
bool runHeadless(platform::Engine& engine, const CommandLine& cl, FrameTimes* times) {
    const long frames = cl.frames < 0 ? 1 : cl.frames;
    if (times) attachOffscreenRenderer(engine);
    for (long i = 1; i < frames && !stopRequested(engine); ++i) timedFrame(engine, times);
    if (!engine.renderer()) attachOffscreenRenderer(engine);
    timedFrame(engine, times);
    return saveScreenshot(engine, cl);
}

// Counts the error lines logged while it lives.
class ErrorCount {
public:
    ErrorCount()
        : id_(platform::log::addListener([this](const platform::log::Entry& entry) {
              if (entry.level == platform::log::Level::Error) ++count_;
          })) {}
    ~ErrorCount() { platform::log::removeListener(id_); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
    int id_;
};

// The level-picture run: renders every frame (the captures read the screen) until its last picture is
// written, then the frame that shows the level after it.
bool runLevelPicturesHeadless(platform::Engine& engine, const CommandLine& cl, FrameTimes* times) {
    attachOffscreenRenderer(engine);
    while (!ScreenShotHelper::finished() && !stopRequested(engine) &&
           (cl.frames < 0 || engine.time().frameCount < cl.frames))
        timedFrame(engine, times);
    timedFrame(engine, times);
    return saveScreenshot(engine, cl);
}

// An authoring run plays and writes the assets of the checkout this program was built from, never an
// installed copy, whatever INKFALL_ASSETS says.
std::filesystem::path assetsRoot(const CommandLine& cl, const char* argv0) {
    if (cl.levelPictures) return INKFALL_CHECKOUT_ASSETS;
    return cl.assets.empty() ? platform::Resources::defaultRoot(argv0) : cl.assets;
}

platform::EngineDef engineDef(const CommandLine& cl, const char* argv0) {
    platform::EngineDef def;
    def.assetsRoot = assetsRoot(cl, argv0);
    def.persistentDataPath = cl.dataDir;
    def.headless = cl.headless;
    def.screenWidth = cl.headless ? kHeadlessWidth : kWindowWidth;
    def.screenHeight = cl.headless ? kHeadlessHeight : kWindowHeight;
    if (cl.width) {
        def.screenWidth = cl.width;
        def.screenHeight = cl.height;
    } else if (!cl.headless) {
        fitToDesktop(def.screenWidth, def.screenHeight);
    }
    return def;
}

// The --open file, read before anything runs: a refused one writes nothing. Nothing in `refusal` for no
// --open at all.
std::optional<ShareFile> openedFile(const CommandLine& cl, std::string& refusal) {
    if (cl.open.empty()) return std::nullopt;
    std::string problem;
    auto opened = readLevelOrShareFile(cl.open, problem);
    if (!opened)
        refusal = cl.open.string() + ": " + problem;
    else if (cl.watch && !opened->solution)
        refusal = cl.open.string() + ": a level file, with no solution to watch";
    if (!refusal.empty()) return std::nullopt;
    return opened;
}

// What --edit opens; a file is read as strictly as --open reads it, before anything runs.
std::optional<EditorRequest> editorRequest(const CommandLine& cl, std::string& refusal) {
    if (!cl.edit) return std::nullopt;
    EditorRequest request;
    if (cl.editLevel > 0) {
        request.from = EditorRequest::From::Packaged;
        request.level = cl.editLevel;
    } else if (!cl.editFile.empty()) {
        std::string problem;
        if (!readLevelOrShareFile(cl.editFile, problem)) {
            refusal = cl.editFile.string() + ": " + problem;
            return std::nullopt;
        }
        request.from = EditorRequest::From::File;
        request.file = cl.editFile;
    }
    return request;
}

// A share file's proof and run come with its level, so it can be passed on again; a level file replacing one
// of the same name leaves it unproven. A failure only logs: the level still plays.
void keepProof(platform::Engine& engine, const std::string& name, const ShareFile& opened) {
    if (opened.solution)
        PlayerLevelFiles::storeProof(engine.app(), name, opened.proof, *opened.solution);
    else
        PlayerLevelFiles::clearProof(engine.app(), name);
}

int run(const CommandLine& cl, const char* argv0) {
    std::string refusal;
    const std::optional<ShareFile> opened = openedFile(cl, refusal);
    if (!refusal.empty()) {
        platform::log::error("inkfall", "--open " + refusal);
        return 2;
    }
    const std::optional<EditorRequest> edit = editorRequest(cl, refusal);
    if (!refusal.empty()) {
        platform::log::error("inkfall", "--edit " + refusal);
        return 2;
    }
    Sdl sdl(cl.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        platform::log::error("inkfall", std::string("SDL failed to start: ") + SDL_GetError());
        return 1;
    }
    const platform::EngineDef def = engineDef(cl, argv0);
    if (cl.levelPictures && !platform::files::isDirectory(def.assetsRoot / "levels")) {
        platform::log::error("inkfall",
                             "--level-pictures needs the checkout's assets at " + def.assetsRoot.string());
        return 1;
    }
    platform::Engine engine(def);
    platform::installStandardSubsystems(engine);
    if (!cl.headless) engine.setSubsystem(platform::Audio::open());
    Scenes::registerAll(engine);
    std::optional<ErrorCount> errors;
    if (cl.levelPictures) {
        Scenes::registerAuthoringGame(engine);
        if (cl.firstPicture > 0) ScreenShotHelper::setRange(cl.firstPicture, cl.lastPicture);
        errors.emplace();
    }

    if (!cl.input.empty()) {
        auto recording = platform::InputRecording::load(cl.input);
        if (!recording) {
            platform::log::error("inkfall", "cannot replay " + cl.input.string());
            return 1;
        }
        engine.input().replay(*recording);
    }
    if (!cl.record.empty()) engine.input().startRecording();
    std::unique_ptr<FrameTimes> times;
    if (!cl.frameTimes.empty() && !(times = FrameTimes::open(cl.frameTimes))) return 1;
    if (cl.level > 0)
        if (const auto refusal = GameController::levelRefusal(engine, cl.level)) {
            platform::log::error("inkfall", "--level " + std::to_string(cl.level) + ": " + *refusal);
            return 2;
        }
    if (cl.editLevel > 0)
        if (const auto refusal = GameController::levelRefusal(engine, cl.editLevel)) {
            platform::log::error("inkfall", "--edit " + std::to_string(cl.editLevel) + ": " + *refusal);
            return 2;
        }
    if (edit) requestEditor(engine, *edit);
    if (cl.level > 0) GameDataManager::instance().setLevelForGameScene(cl.level);
    if (opened) {
        const std::string& named = opened->level.name;
        const auto name = GameDataManager::instance().storePlayerLevel(
            named.empty() ? cl.open.stem().string() : named, opened->levelText);
        if (!name) return 1;
        keepProof(engine, *name, *opened);
        GameDataManager::instance().setPlayerLevelForGameScene(*name);
        if (cl.watch) engine.input().replay(*opened->solution);
    }
    if (edit)
        engine.startWith(Scenes::kEditor);
    else
        engine.startWith(cl.level > 0 || cl.levelPictures || opened ? Scenes::kGame : Scenes::kBoot);

    const auto headless = cl.levelPictures ? runLevelPicturesHeadless : runHeadless;
    const bool ran = cl.headless ? headless(engine, cl, times.get()) : runWindow(engine, cl, times.get());
    int status = ran ? 0 : 1;
    if (times && !times->ok()) status = 1;
    // An authoring run that logged an error left a picture out or wrong.
    if (errors && errors->count() > 0) status = 1;
    if (!cl.record.empty() && engine.input().recording() && !engine.input().recording()->save(cl.record)) {
        platform::log::error("inkfall", "cannot write " + cl.record.string());
        status = 1;
    }
    if (!cl.uiDump.empty() && !writeUIDump(engine, cl.uiDump)) status = 1;
    if (cl.summary) std::printf("%s\n", runSummary(engine).c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = parseCommandLine(args, error);
    if (!cl) {
        platform::log::error("inkfall", error);
        std::fputs(usage(), stderr);
        return 2;
    }
    if (cl->help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("%s\n", versionLine());
        return 0;
    }
    if (cl->headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Our handlers above stay: SDL's own would turn the signals into a quit event headless runs never read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return run(*cl, argv[0]);
}
