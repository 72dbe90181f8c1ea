// Plain value types of the 2D physics API: axis-aligned bounds, cast and ray hits, the filter a
// cast applies, contact points, and the layer-mask constant. No Box2D type appears here.
#pragma once

#include <limits>

#include "engine/core/Bounds.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

/// Every layer: the default mask of the queries.
inline constexpr int ALL_LAYERS = -1;

/// One hit of a ray or shape cast. `collider` is null when nothing was hit; it is valid for the
/// current call only (hold a Ref to keep it).
struct RaycastHit2D {
    /// Where the surface was hit, in world space.
    Vector2 point;
    /// The surface normal of the hit collider at `point`, pointing out of it.
    Vector2 normal;
    /// How far the ray or shape travelled before the hit.
    float distance = 0;
    /// `distance` as a fraction of the distance asked for.
    float fraction = 0;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

/// What a cast reports: triggers or not, which layers, which hit normals.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    int layerMask = ALL_LAYERS;
    /// Keep only hits whose normal angle (degrees counter-clockwise from +x, in [0, 360)) lies in [min, max].
    bool useNormalAngle = false;
    float minNormalAngle = 0;
    float maxNormalAngle = 360;

    void SetLayerMask(int mask) { layerMask = mask; useLayerMask = true; }
    void SetNormalAngle(float minDegrees, float maxDegrees) {
        minNormalAngle = minDegrees;
        maxNormalAngle = maxDegrees;
        useNormalAngle = true;
    }
    /// Whether a collider on `layer`, trigger or not, with a hit normal `normal` passes.
    bool Accepts(int layer, bool isTrigger, Vector2 normal) const;
};

/// A point where two colliders touch; `normal` points from the other collider into ours.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

enum class RigidbodyType2D { DYNAMIC = 0, KINEMATIC = 1, STATIC = 2 };
inline std::span<const EnumName<RigidbodyType2D>> EnumNames(RigidbodyType2D) {
    static constexpr EnumName<RigidbodyType2D> names[] = {
        {RigidbodyType2D::DYNAMIC, "Dynamic"}, {RigidbodyType2D::KINEMATIC, "Kinematic"}, {RigidbodyType2D::STATIC, "Static"}};
    return names;
}
enum class ForceMode2D { FORCE = 0, IMPULSE = 1 };

}  // namespace engine
