#include "engine/render/Light2D.h"

#include "engine/runtime/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light2D::OnEnable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Track(*this);
}

void Light2D::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

}  // namespace engine
