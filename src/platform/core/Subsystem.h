// A part of the engine (physics, input, rendering, audio, the interface, the store) that one Engine
// instance owns and calls at fixed points of its frame. Core includes no subsystem's header: a subsystem
// links against core, never the other way round.
#pragma once

namespace platform {

class Engine;

// The frame's points where subsystems run, in frame order. Within a phase, calls run in the order they
// were added. Component hooks and routines sit between them:
//
//   for each physics step due:  components' physics-step calls, PhysicsStep
//   Input, BeforeFrameCalls, components' frame calls, routines due,
//   BeforeRender, Render, AfterWorldRender, end-of-frame routines, destruction, scene switch
//
// Inside a phase call, installing or removing a subsystem or adding a phase call asserts (the lists are
// being walked). Up to BeforeRender, calls may change objects as a component's frame call may (what they
// create starts before this frame's frame calls only in PhysicsStep, Input and BeforeFrameCalls); the
// drawing phases change no object, so a captured frame shows what every component saw.
enum class Phase {
    PhysicsStep,       // the world step, then trigger delivery to components
    Input,             // this frame's pointer state, before anything reads it
    BeforeFrameCalls,  // pointer dispatch to the interface (clicks, pointer enter) that frame calls react to
    BeforeRender,      // layout and animation, after every component and routine had its say this frame
    Render,            // the world
    AfterWorldRender,  // the interface, over the world
};
inline constexpr int kPhaseCount = 6;

class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Once, right after the engine took ownership (Engine::setSubsystem): register phase calls here. The
    // subsystems installed earlier are reachable; later ones are not yet.
    virtual void onInstalled(Engine&) {}
    // The screen size changed (window resize, fullscreen, Engine::setScreenSize); called at once, outside
    // any phase. The engine already reports the new size.
    virtual void onScreenSizeChanged(int /*width*/, int /*height*/) {}
};

}  // namespace platform
