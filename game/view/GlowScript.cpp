#include "game/view/GlowScript.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

void GlowScript::Describe(engine::TypeBuilder<GlowScript>& t) {
    t.Field("minColorA", &GlowScript::minColorA).Field("maxColA", &GlowScript::maxColA);
}

void GlowScript::Start() { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void GlowScript::Update() {
    if (!spriteRenderer) return;
    // Looks only: the gameplay generator stays untouched, so recorded fights roll the same.
    spriteRenderer->materialColor.a = cosmeticRandom().Range(minColorA, maxColA);
}
