/*
 * Divides the distance down to the target by the sprite's measured unscaled height to get the
 * local y scale, after the frame's updates.
 */
#include "game/view/StretchToTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Platformer::View {

void StretchToTarget::Describe(engine::TypeBuilder<StretchToTarget>& t) {
    t.Field("target", &StretchToTarget::target).Field("overlap", &StretchToTarget::overlap);
}

void StretchToTarget::Start() { Measure(); }

void StretchToTarget::Measure() {
    const auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    const float scale = std::fabs(transform().lossyScale().y);
    if (sprite && scale > 0) unitLength = sprite->bounds().size().y / scale;
}

void StretchToTarget::LateUpdate() {
    // Measuring is tried again while the sprite is missing or its scale is 0.
    if (unitLength <= 0) Measure();
    if (!target || unitLength <= 0) return;
    const float reach = std::max(transform().position().y - target->position().y + overlap, 0.0f);
    // With a reach of 4 and a unitLength of 2 the scale is 2.
    transform().localScale.y = reach / unitLength;
}

}  // namespace Platformer::View
