/*
 * Looks the camera up once in Awake, then repositions the layer in LateUpdate; with no camera
 * found the layer stays put.
 */
#include "game/view/ParallaxLayer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace Platformer::View {

void ParallaxLayer::Describe(engine::TypeBuilder<ParallaxLayer>& t) { t.Field("movementScale", &ParallaxLayer::movementScale); }

void ParallaxLayer::Awake() {
    if (engine::GameObject* camera = engine().FindWithTag("MainCamera")) _camera = &camera->transform();
}

void ParallaxLayer::LateUpdate() {
    if (!_camera) return;
    const engine::Vector3 c = _camera->position();
    // The layer's own placement is overwritten: camera x 10 at scale 0.8 puts it at 8.
    transform().SetPosition({c.x * movementScale.x, c.y * movementScale.y, c.z * movementScale.z});
}

}  // namespace Platformer::View
