/*
 * Lists a light's fields for the type registry and keeps the light tracked by the engine's
 * Renderer between OnEnable and OnDisable; without a Renderer module both calls do nothing.
 */
#include "engine/render/Light2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light2D::Describe(TypeBuilder<Light2D>& t) {
    t.Field("lightType", &Light2D::lightType)
        .Field("color", &Light2D::color)
        .Field("intensity", &Light2D::intensity)
        .Field("pointLightOuterRadius", &Light2D::pointLightOuterRadius)
        .Field("pointLightInnerRadius", &Light2D::pointLightInnerRadius);
}

void Light2D::OnEnable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Track(*this);
}

void Light2D::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

}  // namespace engine
