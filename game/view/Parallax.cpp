/*
 * Start stores the gap between the sprite's x and the camera's scaled x; each physics step then
 * rebuilds x from that gap, so no error adds up over time.
 */
#include "game/view/Parallax.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void Parallax::Describe(engine::TypeBuilder<Parallax>& t) {
    t.Field("mainCamera", &Parallax::mainCamera).Field("relativeMove", &Parallax::relativeMove).Field("jumpOffset", &Parallax::jumpOffset);
}

void Parallax::Start() {
    if (!mainCamera) {
        if (engine::GameObject* camera = engine().FindWithTag("MainCamera")) mainCamera = &camera->transform();
    }
    if (!mainCamera) {
        log().Warning("parallax on '" + gameObject().name() + "': no camera tagged 'MainCamera' to follow");
        return;
    }
    // With the sprite at 5, the camera at 10 and relativeMove 0.3 this gives 2, so a step with the
    // camera unmoved yields 3 + 2 = 5 again.
    _startpos = transform().position().x - mainCamera->position().x * relativeMove;
}

void Parallax::FixedUpdate() {
    // The camera may go with its scene before this sprite does.
    if (!mainCamera) return;
    const engine::Vector3 camera = mainCamera->position();
    engine::Vector3 p = transform().position();
    p.x = camera.x * relativeMove + _startpos;
    // No offset is kept for y, so the placed height is replaced.
    if (jumpOffset) p.y = camera.y * relativeMove;
    transform().SetPosition(p);
}
