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

// Shared by every Recorder, so that calls on different objects land in one sequence. It outlives
// each test and therefore has to be cleared before the next.
std::vector<std::string> journal;

// Appends "name.hook" for each lifecycle call, which lets a test compare whole sequences and so
// catch a missing, repeated or misplaced hook.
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
    Recorder* other = nullptr;
    std::string seen;

protected:
    // "none" shows that awake ran before the builder had set the pointer.
    void awake() override { seen = other ? other->name_ : "none"; }
};

// `bare` must stay declared before `engine`, whose initializer binds to the engine inside it.
class Lifecycle : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    testing_support::BareEngine bare;
    Engine& engine = bare.engine();
};

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFirstFrame) {
    engine.registerScene("s", [](Engine& e) { e.createObject("a").addComponent<Recorder>("a"); });
    engine.startWith("s");
    // Starting a scene already attaches, wakes and enables its components; start() waits for the
    // first frame and comes before that frame's fixed and normal updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.attached", "a.awake", "a.enable"}));
    engine.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.attached", "a.awake", "a.enable", "a.start", "a.fixed",
                                                 "a.update"}));
    engine.frame();
    EXPECT_EQ(journal.back(), "a.update");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.start"), 1);
}

TEST_F(Lifecycle, TemplateTreeExistsBeforeAnyAwake) {
    platform::Template tmpl("T", [](GameObject& root) {
        // The peer is added before its child exists and gets the pointer afterwards. Were awake()
        // run on attachment, `seen` would be "none".
        auto& peer = root.addComponent<Peer>();
        peer.other = &root.engine().createObject("child", &root).addComponent<Recorder>("child");
    });
    // An empty scene, so that the journal holds nothing but what instantiate() causes. Peer writes
    // no entries of its own.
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
        // Switched off while the scene is still being built, after the component was attached but
        // before anything is woken.
        hidden->setActive(false);
    });
    engine.startWith("s");
    engine.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"h.attached"})) << "attached at once, awake waits";
    journal.clear();
    hidden->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.enable"}));
    engine.frame();
    // Off and on again between two frames. This adds one disable and a second enable, but start()
    // has already run in the frame before and must not repeat.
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
    GameObject* a = engine.find("a");
    // The handle does not keep the object alive; it turns false once the object is gone. The raw
    // pointer `a` gives no such sign and must not be used after the frame.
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
        // Only the parent is marked, and the child survives the switch through it.
        keep.setPersistent(true);
        e.createObject("child", &keep);
    });
    engine.registerScene("two", [](Engine& e) { e.createObject("fresh"); });
    int hooks = 0;
    // Counts across both scenes: the hook runs for the start and not again for the switch, hence
    // the 1 below.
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
    // The objects that survive or arrive carry no Recorder, so the last entry has to come from the
    // old scene's teardown.
    EXPECT_EQ(journal.back(), "plain.destroy");
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndIgnored) {
    engine.registerScene("one", [](Engine& e) { e.createObject("a"); });
    engine.startWith("one");
    // Created after the start, so that the count covers the failed switch alone.
    testing_support::ErrorLines errors;
    engine.loadScene("nowhere");
    engine.frame();
    EXPECT_EQ(engine.sceneName(), "one");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("nowhere"), std::string::npos);
}

// Yields its waits one by one and logs the game time on every step, including the last, which
// finds no wait left and ends the routine. One wait therefore gives two entries: the start and the
// resumption.
class Steps : public platform::Routine {
public:
    Steps(std::vector<platform::WaitInstruction> waits, std::vector<double>* log)
        : waits_(std::move(waits)), log_(log) {}
    bool moveNext() override {
        log_->push_back(platform::Engine::current()->time().time);
        if (index_ >= waits_.size()) return false;
        // Points into `waits_`, which must not grow or shrink after construction or the pointer
        // would dangle.
        current_ = &waits_[index_++];
        return true;
    }
    const platform::WaitInstruction* current() const override { return current_; }

private:
    std::vector<platform::WaitInstruction> waits_;
    // Not owned: the vector has to outlive every step of the routine.
    std::vector<double>* log_;
    std::size_t index_ = 0;
    const platform::WaitInstruction* current_ = nullptr;
};

// Has no behaviour of its own; it exists to own routines.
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
    // The destruction is only carried out at the end of the next frame, well before the 0.5 s wait
    // is over, so the second routine never gets past its first entry.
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
        // The test runs two frames. Without this guard the second update would start another
        // routine, and the log would hold four entries instead of two.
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
    bare.step(2);
    const auto& log = engine.find("a")->getComponent<EndOfFrameStarter>()->log;
    ASSERT_EQ(log.size(), 2u);
    // Game time moves on between frames, so equal times mean that both steps ran in the same one.
    EXPECT_EQ(log[0], log[1]);
}

}  // namespace
