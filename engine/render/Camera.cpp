/*
 * Converts between screen pixels and world units by chaining two steps: the viewport maps output
 * to target pixels, and the view maps target pixels to the world. Both are worked out anew on each
 * call, so a resized window or moved camera takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void Camera::Describe(TypeBuilder<Camera>& t) { t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor); }

Camera* Camera::main(const Engine& engine) {
    GameObject* go = engine.FindWithTag("MainCamera");
    // Null also when the tagged object has no Camera.
    return go ? go->GetComponent<Camera>() : nullptr;
}

PixelViewport Camera::Viewport() const {
    // Without a renderer (bare tools) the screen is the reference 1280×720 window.
    if (auto* r = engine().GetModule<Renderer>()) return r->viewport();
    return PixelViewport::Fit(1280, 720);
}

int Camera::pixelWidth() const { return Viewport().outputWidth; }
int Camera::pixelHeight() const { return Viewport().outputHeight; }

float Camera::viewWidth() const {
    // Multiplying the float first keeps the ratio from being an integer division.
    return viewHeight() * static_cast<float>(PixelViewport::TARGET_WIDTH) / PixelViewport::TARGET_HEIGHT;
}

WorldView Camera::view() const { return WorldView::ForCamera(transform().position(), orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const PixelViewport vp = Viewport();
    // Screen y runs up but output y runs down, so it is flipped: in a 720-pixel output, y 700
    // becomes 20. WorldToScreenPoint flips it back.
    const Vector2 target = vp.OutputToTarget({screen.x, static_cast<float>(vp.outputHeight) - screen.y});
    const Vector2 world = view().FromTarget(target);
    return {world.x, world.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const PixelViewport vp = Viewport();
    const Vector2 out = vp.TargetToOutput(view().ToTarget(world));
    return {out.x, static_cast<float>(vp.outputHeight) - out.y, world.z - transform().position().z};
}

}  // namespace engine
