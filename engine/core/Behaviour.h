// Behaviour: a component the engine drives every frame, with timed routines and delayed calls
// owned by it. All hooks are optional; each is documented once here with when it is called.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;
struct PointerEventData;
class GameObject;
class Time;
class Random;
class Log;

class Behaviour : public Component {
public:
    /// Before the behaviour's first FixedUpdate or Update, once, while enabled.
    virtual void Start() {}
    /// Every fixed step (0.02 s of game time), before the physics step.
    virtual void FixedUpdate() {}
    /// Every frame, after the fixed steps.
    virtual void Update() {}
    /// Every frame, after Update, routines and animators.
    virtual void LateUpdate() {}
    /// Every frame while drawing the user interface.
    virtual void OnGUI() {}

    /// After the physics step in which another collider began, kept or ended overlapping a trigger of ours (or ours is the trigger).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    /// After the physics step in which a solid contact with another collider began or ended.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    /// User-interface pointer events, on the topmost element under the pointer.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}

    /// Starts a timed routine owned by this behaviour: it ends when the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls the registered method `method` after `delay` seconds of game time (if this behaviour still exists).
    void Invoke(std::string_view method, float delay);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    // Shortcuts to the engine this behaviour runs in.
    const Time& time() const;
    Time& mutableTime() const;
    Random& random() const;
    /// For looks and sounds only; never for anything that changes how the game plays.
    Random& cosmeticRandom() const;
    Log& log() const;

    bool started() const { return started_; }

private:
    friend class Engine;
    bool started_ = false;
};

}  // namespace engine
