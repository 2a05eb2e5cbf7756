// The engine semantics the game relies on: hook order, first activation, scene switches and
// survivors, deferred destruction, routines dropped with their host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "support/BareEngine.h"
#include "support/ErrorLines.h"

namespace {

using platform::Engine;
using platform::GameObject;

// Shared by the recorders in a test and appended to as hooks run, so comparing it with a list
// checks both which hooks ran and in what order. It is a global because the components are built
// inside scene and template builders.
std::vector<std::string> journal;

// Turns each hook call into a line of the form name.hook: a recorder named "a" writes "a.awake"
// when it wakes. Tests tell several recorders apart by that name, not by the object's.
class Recorder : public platform::Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    std::string name_;

protected:
    void onAttached() override { journal.push_back(name_ + ".attached"); }
    void awake() override { journal.push_back(name_ + ".awake"); }
    void onEnable() override { journal.push_back(name_ + ".enable"); }
    void start() override { journal.push_back(name_ + ".start"); }
    void fixedUpdate() override { journal.push_back(name_ + ".fixed"); }
    void update() override { journal.push_back(name_ + ".update"); }
    void onDisable() override { journal.push_back(name_ + ".disable"); }
    void onDestroy() override { journal.push_back(name_ + ".destroy"); }
};

// Reads another component's field at awake: only works if the whole tree was built first.
class Peer : public platform::Component {
public:
    // Must be set before awake runs; if it is still null then, seen becomes "none".
    Recorder* other = nullptr;
    std::string seen;

protected:
    void awake() override { seen = other ? other->name_ : "none"; }
};

class Lifecycle : public testing::Test {
protected:
    // The journal outlives the fixture, and several tests compare it whole, so lines left by an
    // earlier test must go first.
    void SetUp() override { journal.clear(); }
    // Declared ahead of the reference below, which binds to the engine inside it; members are
    // initialised in declaration order.
    testing_support::BareEngine bare;
    Engine& engine = bare.engine();
};

// Attach, awake and enable happen within startWith, while start waits for the first frame and
// comes ahead of that frame's fixed and plain updates.
TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrame) {
    engine.registerScene("s", [](Engine& e) { e.createObject("a").addComponent<Recorder>("a"); });
    engine.startWith("s");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.attached", "a.awake", "a.enable"}));
    engine.frame();
    // The journal was not cleared, so the list repeats the three lines from startWith before the
    // three of the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.attached", "a.awake", "a.enable", "a.start", "a.fixed",
                                                 "a.update"}));
    engine.frame();
    EXPECT_EQ(journal.back(), "a.update");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.start"), 1);
}

// A component with no frame hooks of its own.
class Quiet : public platform::Component {};

// In its first update, gives an object a component of its own, once.
class Giver : public platform::Component {
public:
    // Null means there is nothing to give. A test sets it between frames to choose the update in
    // which the component is added.
    GameObject* to = nullptr;
    std::string name;

protected:
    void update() override {
        // Written before the null check, so the journal shows where the pass reached this object
        // even when it gives nothing.
        journal.push_back("giver.update");
        if (!to) return;
        to->addComponent<Recorder>(name);
        to = nullptr;
    }
};

// The frame's passes visit only objects that may have hooks; one that gains a hook mid-pass, before or
// after the pass's place, runs from the next frame in creation order, and nobody runs twice.
TEST_F(Lifecycle, AComponentAddedDuringAPassRunsFromTheNextFrameInCreationOrder) {
    GameObject* early = nullptr;
    GameObject* late = nullptr;
    Giver* before = nullptr;
    Giver* after = nullptr;
    // The builder runs inside startWith, so the captured pointers are null until that call
    // returns.
    engine.registerScene("s", [&](Engine& e) {
        early = &e.createObject("early");
        early->addComponent<Quiet>();
        before = &e.createObject("before").addComponent<Giver>();
        before->name = "e";
        e.createObject("middle").addComponent<Recorder>("m");
        late = &e.createObject("late");
        late->addComponent<Quiet>();
        after = &e.createObject("after").addComponent<Giver>();
        after->name = "l";
    });
    engine.startWith("s");
    engine.frame();
    engine.frame();  // the quiet objects have left the passes by now
    before->to = early;
    after->to = late;
    journal.clear();
    engine.frame();
    // The new component is attached, woken and enabled inside addComponent, so its three lines
    // fall between the giver's update and the next object's. Neither "e" nor "l" gets a start or
    // an update in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"m.fixed", "giver.update", "e.attached", "e.awake", "e.enable",
                                                 "m.update", "giver.update", "l.attached", "l.awake", "l.enable"}));
    journal.clear();
    engine.frame();
    // Both pending starts run before the fixed pass. The updates then follow creation order:
    // early, before, middle, late, after. "m" has no start line because it started in an earlier
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"e.start", "l.start", "e.fixed", "m.fixed", "l.fixed", "e.update",
                                                 "giver.update", "m.update", "l.update", "giver.update"}));
}

// Whether an object is active in the hierarchy follows every change above it, before any hook runs.
TEST_F(Lifecycle, ActiveInHierarchyFollowsParentsAndMoves) {
    GameObject* root = nullptr;
    GameObject* hidden = nullptr;
    GameObject* leaf = nullptr;
    engine.registerScene("s", [&](Engine& e) {
        root = &e.createObject("root");
        GameObject& middle = e.createObject("middle", root);
        leaf = &e.createObject("leaf", &middle);
        leaf->addComponent<Recorder>("leaf");
        hidden = &e.createObject("hidden");
        hidden->setActive(false);
    });
    engine.startWith("s");
    // Drops the lines from building the scene, so the list compared below begins with the first
    // deactivation.
    journal.clear();
    root->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    root->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Moving under an inactive parent disables the leaf just as switching off a parent does,
    // though its own flag stays on.
    leaf->setParent(hidden);
    EXPECT_FALSE(leaf->activeInHierarchy());
    hidden->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->setActive(false);
    // Switching the parent off and on writes no lines, since the leaf is already inactive through
    // its own flag. The six expected lines are therefore three disable and enable pairs: root
    // toggled, moved then parent activated, own flag toggled.
    hidden->setActive(false);
    hidden->setActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "its own flag still holds it";
    leaf->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf.disable", "leaf.enable", "leaf.disable", "leaf.enable",
                                                 "leaf.disable", "leaf.enable"}));
    engine.destroyImmediate(*root);
    EXPECT_TRUE(leaf->activeInHierarchy()) << "moved out before its old root went";
}

// The peer is added before its pointer is set, so an awake run straight from addComponent would
// have seen "none". Reading "child" shows that awake waited for the builder to finish.
TEST_F(Lifecycle, TemplateTreeExistsBeforeAnyAwake) {
    platform::Template tmpl("T", [](GameObject& root) {
        auto& peer = root.addComponent<Peer>();
        peer.other = &root.engine().createObject("child", &root).addComponent<Recorder>("child");
    });
    engine.registerScene("s", [](Engine&) {});
    engine.startWith("s");
    GameObject& made = engine.instantiate(tmpl);
    EXPECT_EQ(made.getComponent<Peer>()->seen, "child");
    EXPECT_EQ(journal, (std::vector<std::string>{"child.attached", "child.awake", "child.enable"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeAtActivationAndStartOnce) {
    GameObject* hidden = nullptr;
    engine.registerScene("s", [&](Engine& e) {
        hidden = &e.createObject("h");
        hidden->addComponent<Recorder>("h");
        // Switched off while the scene is still being built, before awake is due, so the recorder
        // has been attached but not woken.
        hidden->setActive(false);
    });
    engine.startWith("s");
    engine.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"h.attached"})) << "attached at once, awake waits";
    journal.clear();
    hidden->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.enable"}));
    // Start runs in this frame. The later off and on must not bring it back, so over both
    // activations there are two enables, one disable and one start.
    engine.frame();
    hidden->setActive(false);
    hidden->setActive(true);
    engine.frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.disable"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h.enable"), 2);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndHandlesExpire) {
    engine.registerScene("s", [](Engine& e) { e.createObject("a").addComponent<Recorder>("a"); });
    engine.startWith("s");
    // This raw pointer is good only until the frame below ends; after that the test asks the
    // handle and find instead.
    GameObject* a = engine.find("a");
    platform::Handle<GameObject> handle = a;
    engine.destroy(*a);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    engine.frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.find("a"), nullptr);
    EXPECT_EQ(journal.back(), "a.destroy");
}

TEST_F(Lifecycle, SceneSwitchKeepsPersistentObjectsOnly) {
    engine.registerScene("one", [](Engine& e) {
        e.createObject("plain").addComponent<Recorder>("plain");
        GameObject& keep = e.createObject("keep");
        keep.setPersistent(true);
        // Never marked persistent itself: it survives the switch through its parent.
        e.createObject("child", &keep);
    });
    engine.registerScene("two", [](Engine& e) { e.createObject("fresh"); });
    int hooks = 0;
    // Counts calls over both scenes: the total stays at one, so the switch to the second scene
    // does not run the hook again.
    engine.addRunAtLoad([&](Engine&) { ++hooks; });
    engine.startWith("one");
    engine.loadScene("two");
    EXPECT_NE(engine.find("plain"), nullptr) << "the switch waits for the end of the frame";
    engine.frame();
    EXPECT_EQ(engine.sceneName(), "two");
    EXPECT_EQ(engine.find("plain"), nullptr);
    EXPECT_NE(engine.find("keep"), nullptr);
    EXPECT_NE(engine.find("child"), nullptr);
    EXPECT_NE(engine.find("fresh"), nullptr);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(journal.back(), "plain.destroy");
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndIgnored) {
    engine.registerScene("one", [](Engine& e) { e.createObject("a"); });
    engine.startWith("one");
    testing_support::ErrorLines errors;
    engine.loadScene("nowhere");
    // A switch takes effect at the end of a frame, so the scene name proves nothing until one has
    // run.
    engine.frame();
    EXPECT_EQ(engine.sceneName(), "one");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("nowhere"), std::string::npos);
}

// Hands out its waits in order and logs the game time at each moveNext. With one wait, the first
// call logs and returns true, the second logs and returns false, so a full run leaves two entries.
class Steps : public platform::Routine {
public:
    Steps(std::vector<platform::WaitInstruction> waits, std::vector<double>* log)
        : waits_(std::move(waits)), log_(log) {}
    bool moveNext() override {
        log_->push_back(platform::Engine::current()->time().time);
        if (index_ >= waits_.size()) return false;
        // Points into the vector, which does not change after construction, so the pointer stays
        // valid while the engine waits on it.
        current_ = &waits_[index_++];
        return true;
    }
    const platform::WaitInstruction* current() const override { return current_; }

private:
    std::vector<platform::WaitInstruction> waits_;
    // Not owned: it must outlive the last moveNext call.
    std::vector<double>* log_;
    std::size_t index_ = 0;
    const platform::WaitInstruction* current_ = nullptr;
};

class Host : public platform::Component {};

TEST_F(Lifecycle, RoutinesWaitGameTimeAndDieWithTheirHost) {
    engine.registerScene("s", [](Engine& e) {
        e.createObject("a").addComponent<Host>();
        e.createObject("b").addComponent<Host>();
    });
    engine.startWith("s");
    std::vector<double> kept, dropped;
    using W = platform::WaitInstruction;
    engine.find("a")->getComponent<Host>()->startRoutine(
        std::make_unique<Steps>(std::vector<W>{W::forSeconds(0.5)}, &kept));
    Host* doomed = engine.find("b")->getComponent<Host>();
    doomed->startRoutine(std::make_unique<Steps>(std::vector<W>{W::forSeconds(0.5)}, &dropped));
    ASSERT_EQ(kept.size(), 1u) << "the first step runs at once";
    // Destruction is deferred to the end of the next frame, well before the half second is up, so
    // the second routine has logged its first step and nothing more.
    engine.destroy(doomed->gameObject());
    bare.step(40);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NEAR(kept[1], 0.5, 1e-6) << "resumed on the first frame at or after the wait";
    EXPECT_EQ(dropped.size(), 1u);
}

class EndOfFrameStarter : public platform::Component {
public:
    std::vector<double> log;

protected:
    void update() override {
        // Without this guard, later updates would start further routines and the log would grow
        // past the two entries the test expects.
        if (started_) return;
        started_ = true;
        startRoutine(std::make_unique<Steps>(std::vector{platform::WaitInstruction::endOfFrame()}, &log));
    }

private:
    bool started_ = false;
};

TEST_F(Lifecycle, EndOfFrameRoutineResumesInTheFrameThatStartedIt) {
    engine.registerScene("s", [](Engine& e) { e.createObject("a").addComponent<EndOfFrameStarter>(); });
    engine.startWith("s");
    // The second step gives a late routine the chance to resume, so lateness would show as two
    // different times and not just as a missing entry.
    bare.step(2);
    const auto& log = engine.find("a")->getComponent<EndOfFrameStarter>()->log;
    ASSERT_EQ(log.size(), 2u);
    // Exact comparison works because both entries read the same frame's time.
    EXPECT_EQ(log[0], log[1]);
}

}  // namespace
