// StretchToTarget: hangs its sprite from its own position straight down to a moving target,
// stretching it to the distance between them: the rod above a slamming hammer.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::View {

class StretchToTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    /// Units of the target's reach to leave out (the part the target's own sprite covers).
    float overlap = 0;

    static void Describe(engine::TypeBuilder<StretchToTarget>& t);

    void Start() override;
    void LateUpdate() override;

private:
    void Measure();

    // The sprite's height at scale 1, in units: it is drawn from its top, its pivot.
    float unitLength = 0;
};

}  // namespace Platformer::View
