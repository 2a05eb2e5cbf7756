// The frame loop: scenes switched by name, object creation and destruction, lifecycle hooks, routines,
// and the subsystems (physics, input, audio, rendering, store, resources) the components reach.
// Engine layer: knows nothing of the game.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace platform {

class Application;
class Collider2D;
class Audio;
class EventSystem;
class Input;
class PhysicsWorld;
class PreferenceStore;
class Renderer;
class Resources;

struct EngineDef {
    std::filesystem::path assetsRoot = "assets";
    std::filesystem::path persistentDataPath;  // empty: the XDG data folder of the game
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool headless = true;  // every frame advances exactly one fixed step
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    using Hook = std::function<void(Engine&)>;

    explicit Engine(const EngineDef& def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; the game's static singletons reach it here. Null when none exists.
    static Engine* current();

    // --- Scenes -------------------------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    // Builds the first scene now, then runs the run-at-load hooks once. Asserts on an unknown name.
    void startWith(std::string_view sceneName);
    // Switches at the end of the current frame; unknown names are logged and ignored.
    void loadScene(std::string_view sceneName);
    const std::string& sceneName() const { return sceneName_; }
    // Runs once, after the first scene has been created and before its first frame.
    void addRunAtLoad(Hook hook);

    // --- Objects ------------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& tmpl, Vector3 position, float rotation = 0.0f,
                            GameObject* parent = nullptr);
    // `destroy` acts at the end of the frame; `destroyImmediate` tears the subtree down now.
    void destroy(GameObject& object);
    void destroyImmediate(GameObject& object);
    // First object active in the hierarchy with this name.
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : objects_)
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->getComponents<T>()) found.push_back(t);
        return found;
    }

    // Named templates made in code; level files come through Resources-backed loaders.
    void registerTemplate(Template tmpl);
    // Code templates first, then the loader for the name's folder ("levels/...").
    Template loadTemplate(std::string_view name);
    using TemplateLoader = std::function<Template(Engine&, std::string_view name)>;
    void setTemplateLoader(std::string prefix, TemplateLoader loader);

    // --- Frame loop ---------------------------------------------------------------------------
    // One frame: physics steps due, input, update, routines, render, end-of-frame routines,
    // destruction and a requested scene switch. `dt` is ignored when headless (one fixed step).
    void frame(double dt = 0.0);
    // Calls onApplicationQuit on every live component, then tears every object down.
    void shutdown();
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    bool headless() const { return def_.headless; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);

    // --- Subsystems ---------------------------------------------------------------------------
    Layers& layers() { return layers_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    void setAudio(std::unique_ptr<Audio> audio);
    Resources& resources() { return *resources_; }
    Application& app() { return *application_; }
    PreferenceStore& prefs() { return *prefs_; }
    // Null until a renderer is attached (benchmarks and pure logic tests run without one).
    Renderer* renderer() { return renderer_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // The scene's event system, if it has one (pointer-over-interface tests).
    EventSystem* eventSystem() const;

    // Delivers a trigger contact to the active, enabled components of `target`. The physics world
    // calls it after its step, never from inside a Box2D callback.
    void sendTriggerEnter(GameObject& target, Collider2D& other);

private:
    friend class GameObject;
    friend class Component;

    struct RoutineSlot {
        Component* host = nullptr;
        std::unique_ptr<Routine> routine;
        double due = 0.0;
        bool endOfFrame = false;
        bool dead = false;
    };

    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void onComponentAttached(Component& c);
    void awaken(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void teardown(GameObject& object);
    void teardownComponent(Component& c);
    void runStarts();
    void fixedStep();
    template <class Fn>
    void forEachActive(Fn&& fn);
    Routine* schedule(Component& host, std::unique_ptr<Routine> routine);
    void advance(RoutineSlot& slot);
    void resumeRoutines(bool endOfFrame);
    void dropRoutinesOf(const Component& host);
    void collectGarbage();
    void switchScene();
    void buildScene(const std::string& name);

    EngineDef def_;
    Time time_;
    double accumulator_ = 0.0;
    int screenWidth_;
    int screenHeight_;

    Layers layers_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Renderer> renderer_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, Template, std::less<>> templates_;
    std::vector<std::pair<std::string, TemplateLoader>> templateLoaders_;
    std::vector<Hook> runAtLoad_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hooksRan_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    int buildDepth_ = 0;
    bool garbage_ = false;

    std::vector<RoutineSlot> routines_;
    std::vector<RoutineSlot> newRoutines_;
    bool resumingRoutines_ = false;
};

}  // namespace platform
