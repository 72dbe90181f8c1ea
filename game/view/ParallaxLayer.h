// ParallaxLayer: a background layer placed at a scaled copy of the main camera's position, so far
// layers drift slower than near ones as the camera follows the player.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::View {

class ParallaxLayer : public engine::Behaviour {
public:
    /// (1, 1, 1) keeps the layer on the camera; 0 on an axis pins it to the world.
    engine::Vector3 movementScale{1, 1, 1};

    static void Describe(engine::TypeBuilder<ParallaxLayer>& t);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _camera;
};

}  // namespace Platformer::View
