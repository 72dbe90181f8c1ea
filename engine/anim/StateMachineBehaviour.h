// StateMachineBehaviour: a script attached to a state of an animator controller. Each animator gets
// its own copy of every script of its controller; the animator calls it while the state plays.
#pragma once

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace engine {

class Animator;

/// Registered in the type registry like a component, so data can name it and set its fields; it is
/// not attached to a game object: reach the animated object through `animator.gameObject()`.
class StateMachineBehaviour : public Component {
public:
    /// The frame the state starts playing (after the state it replaces got OnStateExit).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    /// Every animator update while the state plays, after its time advanced and its clip events fired.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    /// The frame another state (or the same one, restarted) replaces it.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

}  // namespace engine
