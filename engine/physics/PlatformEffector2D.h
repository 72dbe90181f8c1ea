// PlatformEffector2D: makes the solid colliders on its object a one-way platform. A contact is kept
// only when the other collider meets the platform from within `surfaceArc` degrees around the
// platform's up direction; a contact refused once stays refused until the two separate, so a body
// jumping up through the platform is never snapped onto it half-way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PlatformEffector2D : public Component {
public:
    bool useOneWay = true;
    /// Width in degrees of the arc, centred on the platform's up, from which contacts hold; 0 holds nothing.
    float surfaceArc = 180.0f;
    /// Turns the platform's up direction, in degrees counter-clockwise.
    float rotationalOffset = 0.0f;

    static void Describe(TypeBuilder<PlatformEffector2D>& t);

    void OnEnable() override;
    void OnDisable() override;
    /// Whether a contact whose normal (pointing from the platform to the other collider) is `normal` holds.
    bool Holds(Vector2 normal) const;
};

}  // namespace engine
