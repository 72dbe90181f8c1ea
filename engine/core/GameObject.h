// GameObject: a named, tagged object on one of 32 layers, with an active flag, a Transform and its
// components. Objects belong to a scene; they are made by scenes, prefabs and Instantiate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class TypeInfo;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Transform& transform() const { return *transform_; }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    /// Activation wakes, enables and disables the components of the whole subtree as needed.
    void SetActive(bool value);

    /// Adds a component of a registered (or any default-constructible) type; it wakes at once if the object is active.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(Attach(std::make_unique<T>(), std::type_index(typeid(T))));
    }
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    /// This object first, then its children depth first (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return components; }

private:
    friend class Scene;
    friend class Engine;
    Component& Attach(std::unique_ptr<Component> component, std::type_index type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow(out, includeInactive);
    }
    // Below an object active in the hierarchy, a child is active when it is active itself: asking
    // each one about all its parents would walk the same chain again and again.
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (Transform* child : transform_->children()) {
            const GameObject& g = child->gameObject();
            if (includeInactive || g.activeSelf_) g.CollectBelow(out, includeInactive);
        }
    }

    Scene* scene_;
    Transform* transform_;  // components[0], owned there
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf_ = true;
    bool leaving_ = false;  // set while its scene frees it
    // activeInHierarchy as last worked out: every change of an active flag or a parent is a change
    // of structure, and each behaviour asks several times a frame.
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activeCheckedAt_ = 0;
};

}  // namespace engine
