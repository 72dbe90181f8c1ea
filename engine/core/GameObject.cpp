/*
 * Builds a game object around its Transform, adds and finds components, and works out whether the
 * object is active in its hierarchy. Both ways of adding end in Attach, which sets owner and type
 * before the engine hears of the component. The active answer is cached against the engine's
 * structure version.
 */
#include "engine/core/GameObject.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    t->owner = this;
    t->casts = &scene.engine().types.transformCasts();
    transform_ = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
    const std::uint64_t structure = scene_->engine().structureVersion();
    if (activeCheckedAt_ == structure) return activeInHierarchy_;
    bool active = true;
    // Stops at the first inactive object on the way up, so one inactive parent is enough.
    for (const Transform* t = transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
    activeInHierarchy_ = active;
    activeCheckedAt_ = structure;
    return active;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    scene_->NoteStructureChange();
    engine().OnActivationChanged(*this);
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    return Attach(type.Create(), type.cppType());
}

Component& GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    // Taken before the move below empties the pointer; the component itself stays put when the
    // vector grows.
    Component& c = *component;
    c.owner = this;
    c.SetType(engine().types.Find(type));
    components.push_back(std::move(component));
    scene_->NoteStructureChange();
    engine().OnComponentAdded(c);
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // Components without type info are skipped; the earliest added match wins.
    for (const auto& c : components)
        if (c->type() && c->type()->IsA(type)) return c.get();
    return nullptr;
}

}  // namespace engine
