/*
 * Each LateUpdate works out a wanted position, confines it, eases towards it and writes it to the
 * transform. SnapToTarget, which Start also runs, takes the same path without the easing. When
 * Desired finds no target, neither path moves anything.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
    t.Field("follow", &FollowCamera::follow)
        .Field("lookAt", &FollowCamera::lookAt)
        .Field("followOffset", &FollowCamera::followOffset)
        .Field("damping", &FollowCamera::damping)
        .Field("confineToBounds", &FollowCamera::confineToBounds)
        .Field("boundsMin", &FollowCamera::boundsMin)
        .Field("boundsMax", &FollowCamera::boundsMax);
}

void FollowCamera::SetBounds(Vector2 min, Vector2 max) {
    boundsMin = min;
    boundsMax = max;
    confineToBounds = true;
}

bool FollowCamera::Desired(Vector3& out) const {
    if (Transform* t = follow.get()) {
        out = t->position() + followOffset;
        return true;
    }
    if (Transform* t = lookAt.get()) {
        const Vector3 p = t->position();
        // Only x and y come from the target; the camera keeps its own depth, as followOffset plays
        // no part here.
        out = {p.x, p.y, transform().position().z};
        return true;
    }
    return false;
}

Vector2 FollowCamera::HalfView() const {
    const Camera* cam = gameObject().GetComponent<Camera>();
    if (!cam) cam = Camera::main(engine());
    const float size = cam ? cam->orthographicSize : 5.625f;
    // The size counts as half the view's height, so the fallback of 5.625 gives a half width of
    // 10.
    return {size * 320.0f / 180.0f, size};
}

Vector3 FollowCamera::Confine(Vector3 p) const {
    if (!confineToBounds) return p;
    const Vector2 half = HalfView();
    // A level narrower than the view is centred rather than shown from one edge.
    auto clampAxis = [](float v, float lo, float hi, float h) {
        // With bounds 0 to 30 and h = 10, v = 4 becomes 10; bounds 0 to 16 give 8 for any v. The
        // first branch also keeps std::clamp from getting a low limit above its high one.
        return hi - lo <= 2 * h ? (lo + hi) / 2 : std::clamp(v, lo + h, hi - h);
    };
    p.x = clampAxis(p.x, boundsMin.x, boundsMax.x, half.x);
    p.y = clampAxis(p.y, boundsMin.y, boundsMax.y, half.y);
    return p;
}

void FollowCamera::Place(Vector3 position) {
    transform().SetPosition(position);
    // Used as a virtual camera on its own object, it carries the main camera along.
    if (!gameObject().GetComponent<Camera>())
        if (Camera* cam = Camera::main(engine())) cam->transform().SetPosition(position);
}

void FollowCamera::SnapToTarget() {
    Vector3 want;
    if (Desired(want)) Place(Confine(want));
}

void FollowCamera::Start() { SnapToTarget(); }

void FollowCamera::LateUpdate() {
    Vector3 want;
    if (!Desired(want)) return;
    want = Confine(want);
    const Vector3 now = transform().position();
    const float dt = time().deltaTime();
    auto ease = [dt](float from, float to, float tau) {
        // A frame with dt equal to tau covers 1 - 1/e, about 63%, of the way. The exponential
        // makes two short frames cover as much as one long one.
        return tau <= 0 ? to : from + (to - from) * (1 - std::exp(-dt / tau));
    };
    // Depth follows at once: it only orders the camera in front of the scene.
    Place(Confine({ease(now.x, want.x, damping.x), ease(now.y, want.y, damping.y), want.z}));
}

}  // namespace engine
