/*
 * Judges by angle whether a contact with a platform holds, and tells the physics world whenever an
 * effector is switched on or off. Holds does not read useOneWay.
 */
#include "engine/physics/PlatformEffector2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void PlatformEffector2D::Describe(TypeBuilder<PlatformEffector2D>& t) {
    t.Field("useOneWay", &PlatformEffector2D::useOneWay)
        .Field("surfaceArc", &PlatformEffector2D::surfaceArc)
        .Field("rotationalOffset", &PlatformEffector2D::rotationalOffset);
}

void PlatformEffector2D::OnEnable() { Physics2D::Of(*this).world().EffectorsChanged(); }
void PlatformEffector2D::OnDisable() { Physics2D::Of(*this).world().EffectorsChanged(); }

bool PlatformEffector2D::Holds(Vector2 normal) const {
    if (surfaceArc <= 0) return false;
    const Vector3 up3 = transform().rotation() * Quaternion::Euler(0, 0, rotationalOffset) * Vector3(0, 1, 0);
    // A rotation may tilt up out of the plane, so its x and y part is made unit length again.
    const Vector2 up = Vector2{up3.x, up3.y}.normalized();
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float cosine = Mathf::Clamp(Vector2::Dot(normal.normalized(), up), -1.0f, 1.0f);
    // With an arc of 180 a normal 45 degrees off up holds, and one at 100 is refused.
    const float angle = std::acos(cosine) * Mathf::Rad2Deg;
    // A hair of slack so a flat top still holds at any arc above 0 despite rounding in the normal.
    return angle <= surfaceArc * 0.5f + 0.01f;
}

}  // namespace engine
