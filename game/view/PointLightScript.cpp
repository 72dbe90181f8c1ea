/*
 * Start looks the light up once and Update gives it a new random intensity.
 */
#include "game/view/PointLightScript.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Light2D.h"

void PointLightScript::Describe(engine::TypeBuilder<PointLightScript>& t) {
    t.Field("minIntensity", &PointLightScript::minIntensity).Field("maxIntensity", &PointLightScript::maxIntensity);
}

void PointLightScript::Start() { light = gameObject().GetComponent<engine::Light2D>(); }

void PointLightScript::Update() {
    // Each value is drawn independently of the last, so the light jumps between levels.
    if (light) light->intensity = cosmeticRandom().Range(minIntensity, maxIntensity);
}
