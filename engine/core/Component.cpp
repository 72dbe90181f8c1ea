/*
 * Answers a component's questions through its owning object and tells the engine when the enabled
 * flag changes.
 */
#include "engine/core/Component.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
Engine& Component::engine() const { return owner->engine(); }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(const std::string& t) const { return owner->tag == t; }

void Component::SetType(const TypeInfo* type) {
    typeInfo = type;
    casts = type ? &type->casts() : nullptr;
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    // Setting the value it already has ends here, so the engine hears of real changes only, with
    // the new value already stored.
    if (enabled_ == value) return;
    enabled_ = value;
    engine().OnEnabledChanged(*this);
}

}  // namespace engine
