// The frame loop: scenes switched by name, object creation and destruction, lifecycle hooks, routines,
// and the subsystems (physics, input, audio, rendering, store, resources) it owns and runs in its phases.
// Engine layer: knows nothing of the game, and includes no subsystem (see Subsystem.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/core/Subsystem.h"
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

    // This thread's live engine; the game's static singletons reach it here. Null when none exists. Each
    // thread has at most one: a constructor asserts there is none yet on its thread and becomes it, and
    // the destructor clears it. Engines on different threads share nothing through it.
    static Engine* current();

    // Makes `engine` (may be null) this thread's current engine for the scope, then puts the previous one
    // back: a second engine stepped on the same thread (where there are no threads) is current only
    // while its own calls run, and an engine constructed inside a null scope leaves it when the scope ends.
    class Scope {
    public:
        explicit Scope(Engine* engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
    };

    // --- Scenes -------------------------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    // Builds the first scene now, then runs the run-at-load hooks once. An unknown name logs an error.
    void startWith(std::string_view sceneName);
    // Switches at the end of the current frame; unknown names are logged and ignored.
    void loadScene(std::string_view sceneName);
    const std::string& sceneName() const { return sceneName_; }
    // Runs once, after the first scene has been created and before its first frame.
    void addRunAtLoad(Hook hook);

    // --- Objects ------------------------------------------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // An empty template (one that failed to load) logs an error and gives an empty object.
    GameObject& instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& tmpl, Vector3 position, float rotation = 0.0f,
                            GameObject* parent = nullptr);
    // `destroy` acts at the end of the frame; `destroyImmediate` tears the subtree down now.
    void destroy(GameObject& object);
    void destroyImmediate(GameObject& object);
    // First object active in the hierarchy with this name.
    GameObject* find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever an object is created under a parent, moved, activated, deactivated or destroyed, or a
    // component is added, enabled, disabled or removed: what is derived from the tree alone (an interface
    // layout) stays valid while it holds.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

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
    // destruction and a requested scene switch (the phases in Subsystem.h). `dt` is ignored when
    // headless (one fixed step).
    void frame(double dt = 0.0);
    // Calls onApplicationQuit on every live component, then tears every object down.
    void shutdown();
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    bool headless() const { return def_.headless; }
    const EngineDef& def() const { return def_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Tells every subsystem when the size really changes.
    void setScreenSize(int width, int height);

    // --- Subsystems ---------------------------------------------------------------------------
    // One subsystem per type, owned by this engine; destroyed in reverse order of installation, after
    // shutdown() has torn the objects down. Installing or removing one inside a phase call asserts.

    // Installs `subsystem` as this engine's T (the type it is looked up by), in the place of an earlier T
    // (destroyed, and its phase calls dropped, after the new one is installed). Null just removes the T.
    template <class T>
    T* setSubsystem(std::unique_ptr<T> subsystem) {
        T* raw = subsystem.get();
        if (!subsystem) {
            removeSubsystem(key<T>());
            return nullptr;
        }
        install(key<T>(), raw, std::unique_ptr<Subsystem>(std::move(subsystem)));
        return raw;
    }
    template <class T, class... Args>
    T& addSubsystem(Args&&... args) {
        return *setSubsystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* findSubsystem() const {
        return static_cast<T*>(findByKey(key<T>()));
    }
    // Asserts that the engine has a T.
    template <class T>
    T& subsystem() const {
        return *static_cast<T*>(requireByKey(key<T>()));
    }

    // Adds `call` to `phase`, after the calls already there; it is dropped with `owner`.
    using PhaseCall = std::function<void()>;
    void addPhaseCall(Phase phase, const Subsystem& owner, PhaseCall call);

    // The standard subsystems (platform/runtime installs them). A missing one ends the program with a logged
    // line, in every build.
    Layers& layers() { return layers_; }
    PhysicsWorld& physics() { return subsystem<PhysicsWorld>(); }
    Input& input() { return subsystem<Input>(); }
    Audio& audio() { return subsystem<Audio>(); }
    Resources& resources() { return subsystem<Resources>(); }
    Application& app() { return subsystem<Application>(); }
    PreferenceStore& prefs() { return subsystem<PreferenceStore>(); }
    // Pointer-over-interface tests; always there, so an interface element works in any scene.
    EventSystem& eventSystem() const { return subsystem<EventSystem>(); }
    // Null until a renderer is attached (benchmarks and pure logic tests run without one).
    Renderer* renderer() { return findSubsystem<Renderer>(); }

    // Delivers a trigger contact to the active, enabled components of `target`. The physics world
    // calls it after its step, never from inside a Box2D callback.
    void sendTriggerEnter(GameObject& target, Collider2D& other);

private:
    friend class GameObject;
    friend class Component;

    // One address per subsystem type: lookups need no complete type and no RTTI.
    using Key = const void*;
    template <class T>
    static Key key() {
        static constexpr char tag = 0;
        return &tag;
    }
    struct SubsystemSlot {
        Key key = nullptr;
        void* object = nullptr;  // the subsystem as its own type T
        std::unique_ptr<Subsystem> owned;
    };
    struct PhaseSlot {
        const Subsystem* owner = nullptr;
        PhaseCall call;
    };

    void install(Key key, void* object, std::unique_ptr<Subsystem> subsystem);
    void removeSubsystem(Key key);
    void* findByKey(Key key) const;
    void* requireByKey(Key key) const;
    GameObject& emptyInstance(GameObject* parent);
    void runPhase(Phase phase);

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
    void forEachActive(bool Component::*leftOut, Fn&& fn);
    void listForHooks(GameObject& object);
    void pruneHookObjects();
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
    std::vector<SubsystemSlot> subsystems_;
    std::vector<PhaseSlot> phases_[kPhaseCount];
    bool inPhase_ = false;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, Template, std::less<>> templates_;
    std::vector<std::pair<std::string, TemplateLoader>> templateLoaders_;
    std::vector<Hook> runAtLoad_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hooksRan_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextObjectOrder_ = 0;
    // The objects that may have a component with a fixedUpdate or update that does something, in the order
    // of objects_: the frame's passes walk these alone. `hookWalk_` is the pass's place (npos between).
    std::vector<GameObject*> hookObjects_;
    std::size_t hookWalk_ = static_cast<std::size_t>(-1);
    bool hooksLeftOut_ = false;  // a component was found to have no hook since the last prune
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    int buildDepth_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    // What runStarts last left waiting.
    struct StartsChecked {
        std::size_t waiting = 0;
        std::uint64_t version = ~std::uint64_t{0};
    };
    StartsChecked startsChecked_;
    bool garbage_ = false;

    std::vector<RoutineSlot> routines_;
    std::vector<RoutineSlot> newRoutines_;
};

}  // namespace platform
