// Subsystems owned by a bare engine: where their phases run among the components' calls, their order,
// replacement, teardown and the screen-size notice. No standard subsystem is installed: core runs alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace {

using platform::Engine;
using platform::Phase;

// One sequence for subsystems, components and routines, so their relative order can be compared.
// Destructors write to it as well, which is why tests clear it between stages.
std::vector<std::string> journal;

// Registers one call for each phase it was given, at the moment it is installed, and journals its
// own destruction with ".gone".
class Probe : public platform::Subsystem {
public:
    Probe(std::string name, std::vector<Phase> phases) : name_(std::move(name)), phases_(std::move(phases)) {}
    ~Probe() override { journal.push_back(name_ + ".gone"); }

    void onInstalled(Engine& engine) override {
        // The lambda captures `this`, so it must not run after the probe is gone. Passing the
        // probe as the owner is what ties the call to its lifetime.
        for (Phase phase : phases_)
            engine.addPhaseCall(phase, *this, [this, phase] { journal.push_back(name_ + label(phase)); });
    }
    void onScreenSizeChanged(int width, int height) override {
        journal.push_back(name_ + ".screen " + std::to_string(width) + "x" + std::to_string(height));
    }

    static std::string label(Phase phase) {
        switch (phase) {
            case Phase::PhysicsStep:
                return ".physicsStep";
            case Phase::Input:
                return ".input";
            case Phase::BeforeFrameCalls:
                return ".beforeFrameCalls";
            case Phase::BeforeRender:
                return ".beforeRender";
            case Phase::Render:
                return ".render";
            case Phase::AfterWorldRender:
                return ".afterWorldRender";
        }
        return "?";
    }

private:
    std::string name_;
    std::vector<Phase> phases_;
};

// Distinct types: the engine holds one subsystem per type.
struct First : Probe {
    using Probe::Probe;
};
struct Second : Probe {
    using Probe::Probe;
};

// Never finishes: each resumption adds one entry. With a null wait it comes back every frame,
// otherwise whenever the given wait is over. The wait is not owned and must outlive the routine.
class Every : public platform::Routine {
public:
    Every(std::string label, const platform::WaitInstruction* wait) : label_(std::move(label)), wait_(wait) {}
    bool moveNext() override {
        journal.push_back(label_);
        return true;
    }
    const platform::WaitInstruction* current() const override { return wait_; }

private:
    std::string label_;
    const platform::WaitInstruction* wait_;
};

// Kept at namespace scope because the routine stores only a pointer to it.
const platform::WaitInstruction kEndOfFrame = platform::WaitInstruction::endOfFrame();

class Player : public platform::Component {
protected:
    // Both routines take their first step right here, so their labels enter the journal before any
    // frame has run.
    void awake() override {
        startRoutine(std::make_unique<Every>("routine", nullptr));
        startRoutine(std::make_unique<Every>("endOfFrameRoutine", &kEndOfFrame));
    }
    void fixedUpdate() override { journal.push_back("fixedUpdate"); }
    void update() override { journal.push_back("update"); }
};

// Listed in exactly the reverse of the frame's order, so a correct sequence cannot come from the
// order of registration.
const std::vector<Phase> kAllPhases = {Phase::AfterWorldRender, Phase::Render, Phase::BeforeRender,
                                       Phase::BeforeFrameCalls, Phase::Input,  Phase::PhysicsStep};

class Subsystems : public testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Held by pointer so that a test can tear the engine down early and look at what its
    // destruction journals.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(platform::EngineDef{});
};

TEST_F(Subsystems, PhasesRunInFrameOrderAmongComponentsAndRoutines) {
    engine->addSubsystem<First>("a", kAllPhases);
    engine->registerScene("s", [](Engine& e) { e.createObject("player").addComponent<Player>(); });
    engine->startWith("s");
    // The first frame is run and thrown away together with the entries from startup; the
    // comparison covers one complete frame after that.
    engine->frame();
    journal.clear();
    engine->frame();
    const std::vector<std::string> expected = {
        "fixedUpdate", "a.physicsStep",  "a.input",  "a.beforeFrameCalls", "update",
        "routine",     "a.beforeRender", "a.render", "a.afterWorldRender", "endOfFrameRoutine",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(Subsystems, CallsOfOnePhaseRunInInstallationOrder) {
    // Second goes in before First, so the expected order can come only from installation.
    engine->addSubsystem<Second>("second", std::vector{Phase::Render});
    engine->addSubsystem<First>("first", std::vector{Phase::Render});
    engine->frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"second.render", "first.render"}));
}

TEST_F(Subsystems, EveryDueStepRunsThePhysicsPhase) {
    engine.reset();  // one engine at a time
    platform::EngineDef def;
    def.headless = false;
    Engine windowed(def);
    windowed.addSubsystem<First>("a", std::vector{Phase::PhysicsStep});
    // Two and a half steps in 0.04 s make a step 0.016 s. Two whole steps are due and the half
    // left over runs nothing.
    windowed.frame(0.04);  // two and a half fixed steps
    EXPECT_EQ(journal, (std::vector<std::string>(2, "a.physicsStep")));
}

TEST_F(Subsystems, LookupsAreTypedAndEmptyUntilInstalled) {
    EXPECT_EQ(engine->findSubsystem<First>(), nullptr);
    EXPECT_EQ(engine->renderer(), nullptr);
    First& first = engine->addSubsystem<First>("a", std::vector<Phase>{});
    EXPECT_EQ(engine->findSubsystem<First>(), &first);
    EXPECT_EQ(&engine->subsystem<First>(), &first);
    // First and Second share the base Probe, yet one is not found in place of the other: the
    // lookup goes by the exact type.
    EXPECT_EQ(engine->findSubsystem<Second>(), nullptr);
}

TEST_F(Subsystems, AReplacementTakesTheOldOnesCallsAndPlace) {
    engine->addSubsystem<First>("old", std::vector{Phase::Render});
    engine->addSubsystem<Second>("other", std::vector{Phase::Render});
    engine->setSubsystem(std::make_unique<First>("new", std::vector{Phase::Render}));
    EXPECT_EQ(journal, std::vector<std::string>{"old.gone"});
    journal.clear();
    engine->frame();
    // The old probe's call left with it, and the new one's was added behind that of "other". The
    // place in the render phase is therefore lost, while the place among the subsystems is kept,
    // as the teardown below shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"other.render", "new.render"}));
    journal.clear();
    engine.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"other.gone", "new.gone"}))
        << "torn down in reverse order of installation; a replacement keeps the first one's place";
}

TEST_F(Subsystems, RemovingOneDropsItsCalls) {
    engine->addSubsystem<First>("a", std::vector{Phase::Input});
    // The type has to be spelled out, since a null pointer does not tell which subsystem to
    // remove.
    engine->setSubsystem<First>(nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"a.gone"});
    journal.clear();
    engine->frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Subsystems, OnlyARealScreenSizeChangeIsAnnounced) {
    engine->addSubsystem<First>("a", std::vector<Phase>{});
    engine->addSubsystem<Second>("b", std::vector<Phase>{});
    // Setting the size it already has must stay silent. Neither probe has phase calls, so any
    // entry here could only be a notice.
    engine->setScreenSize(engine->screenWidth(), engine->screenHeight());
    EXPECT_TRUE(journal.empty());
    engine->setScreenSize(1280, 720);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.screen 1280x720", "b.screen 1280x720"}));
    EXPECT_EQ(engine->screenWidth(), 1280);
    EXPECT_EQ(engine->screenHeight(), 720);
}

}  // namespace
