// A subsystem plugged into the frame loop (physics, rendering, audio, input). The engine calls the
// modules' hooks in registration order at the points of the frame named below.
#pragma once

#include "engine/core/FrameProfile.h"

namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// The subsystem the module's hooks are charged to when the frame is profiled.
    virtual ProfilePhase profilePhase() const { return ProfilePhase::OTHER; }
    /// Step 1: read the devices.
    virtual void PollInput() {}
    /// Step 2, once a frame before the fixed steps (even when none is due).
    virtual void BeginFixedSteps() {}
    /// Step 2, once per fixed step after every FixedUpdate: step the world and deliver its callbacks.
    virtual void FixedStep() {}
    /// Step 4, after routines and delayed calls: advance animations.
    virtual void AfterRoutines() {}
    /// Step 5, after LateUpdate: draw the frame (the engine calls OnGUI after every module drew).
    virtual void Render() {}
    /// The scene is being torn down: its objects have been disabled and told they are going, and are
    /// freed right after this call. Drop everything held of it; nothing of it may be touched later.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    /// A new scene has been loaded and woken.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
