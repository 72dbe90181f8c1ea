// FollowCamera: moves its object (and the main camera, when it is not one itself) to keep a target
// in view: the follow target's position plus the follow offset, eased by damping and held inside
// the level's bounds. With nothing to follow it centres on the look-at target, else it stays put.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

class FollowCamera : public Behaviour {
public:
    Ref<Transform> follow;
    /// An orthographic camera never turns, so this frames the view only while nothing is followed.
    Ref<Transform> lookAt;
    /// The camera's position relative to the followed target (z places the camera in depth).
    Vector3 followOffset{0, 0, -10};
    /// Seconds to close about two thirds of the distance, per axis; 0 follows at once.
    Vector2 damping{0.15f, 0.15f};
    /// Keep the view inside [boundsMin, boundsMax] (world units) when set.
    bool confineToBounds = false;
    Vector2 boundsMin{-1000, -1000};
    Vector2 boundsMax{1000, 1000};

    static void Describe(TypeBuilder<FollowCamera>& t);

    /// Sets the level's bounds and turns confinement on.
    void SetBounds(Vector2 min, Vector2 max);
    /// Jumps to where the camera should be, without easing (after a teleport or a scene start).
    void SnapToTarget();

    void Start() override;
    void LateUpdate() override;

private:
    /// Where the camera wants to be now, before easing and confinement; false when there is no target.
    bool Desired(Vector3& out) const;
    Vector3 Confine(Vector3 position) const;
    void Place(Vector3 position);
    Vector2 HalfView() const;
};

}  // namespace engine
