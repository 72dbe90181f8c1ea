/*
 * Each frame adds to the age, lifts the object and works the text's alpha out afresh from the age.
 */
#include "game/view/RiseAndFade.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"

namespace Platformer::View {

void RiseAndFade::Describe(engine::TypeBuilder<RiseAndFade>& t) {
    t.Field("riseSpeed", &RiseAndFade::riseSpeed).Field("lifetime", &RiseAndFade::lifetime);
}

void RiseAndFade::Start() {
    text = gameObject().GetComponentInChildren<engine::TextMesh>();
    // Kept so that a text that starts half transparent fades from there.
    if (text) startAlpha = text->color.a;
}

void RiseAndFade::Update() {
    const float dt = time().deltaTime();
    age += dt;
    transform().localPosition.y += riseSpeed * dt;
    if (!text || lifetime <= 0) return;
    // With lifetime 1, age 0.4 gives 1.2, clamped to 1; age 0.75 gives 0.5.
    const float left = std::clamp((lifetime - age) / (lifetime / 2), 0.0f, 1.0f);
    text->color.a = startAlpha * left;
}

}  // namespace Platformer::View
