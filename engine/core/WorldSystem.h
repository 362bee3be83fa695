#pragma once
// Engine services living in a world (physics, navigation, UI routing, audio...), and the
// one fixed order their hooks run in.
#include <cstdint>

namespace vl {

// The order the world runs its systems' hooks in, whatever order they were installed in.
// Every system type names its place here (static constexpr SystemOrder kOrder); two types
// never share one.
enum class SystemOrder : uint8_t {
    ScenarioClock,  // a scenario run's clock for the SDK stand-ins: moves before anything reads it
    HostPause,      // the host holding game time and sound (engine/platform/HostPause.h)
    TouchControls,  // the on-screen stick and look surface a host drives (engine/input/TouchControls.h)
    BackHandlers,   // what answers the back button (engine/input/BackHandler.h)
    Physics,        // bodies, character movers, triggers
    Navigation,     // the navigation mesh, agents and their crowd
    UIEvents,       // pointer routing
    Audio,          // sources and listeners the host mixes
    Render,         // what the host draws
    AdEvents,       // ads SDK events handed over to the frame thread
};

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After a scene's creation steps, before its start steps.
    virtual void OnSceneLoaded() {}
    // After the components' physics steps of one fixed step.
    virtual void OnPhysicsStep(float fixedDelta) {}
    // Phase 4, after keys became readable.
    virtual void OnInputDispatch() {}
    virtual void BeforeFrameSteps(float delta) {}
    virtual void AfterFrameSteps(float delta) {}
    // After a pass of destroys (the end of a frame, or a scene load's teardown before the new
    // scene is built): what a system put off while many components went, it does once here.
    virtual void AfterDestroys() {}
};

}  // namespace vl
