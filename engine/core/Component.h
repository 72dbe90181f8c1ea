// Component: a piece of a game object. Lifecycle hooks live here; the per-frame hooks live on
// Behaviour. Each hook is documented once, with when the engine calls it.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/ComponentCasts.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class TypeInfo;
/// Declared here so a component's header can declare its `static void Describe(TypeBuilder<T>&)`
/// without the registry; the body, in the .cpp file, includes engine/core/TypeRegistry.h.
template <class T>
class TypeBuilder;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;
    /// The registered type of this component (set when it was made through the registry or AddComponent).
    const TypeInfo* type() const { return typeInfo; }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable while the object is active in the hierarchy.
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    /// Once, when the object first becomes active in the hierarchy (or at once if it already is), even if disabled.
    virtual void Awake() {}
    /// Each time the component becomes enabled with its object active; after Awake.
    virtual void OnEnable() {}
    /// Each time it stops being enabled-and-active, and before OnDestroy.
    virtual void OnDisable() {}
    /// When the component or its object is freed at the end of the frame (only if Awake ran).
    virtual void OnDestroy() {}

    /// `this` as a `T`, or null: dynamic_cast's answer, remembered for the component's type.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (casts) {
                const int known = casts->Find(typeid(T));
                const bool is = known >= 0 ? known != 0 : casts->Remember(typeid(T), dynamic_cast<T*>(this) != nullptr);
                return is ? static_cast<T*>(this) : nullptr;
            }
        }
        return dynamic_cast<T*>(this);
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class TypeRegistry;
    /// Sets the registered type (null for an unregistered one), which must be the component's own.
    void SetType(const TypeInfo* type);

    GameObject* owner = nullptr;  // the owning object always outlives its components
    const TypeInfo* typeInfo = nullptr;
    ComponentCasts* casts = nullptr;  // the registered type's, shared by every component of it
    bool enabled_ = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable delivered without a matching OnDisable
    bool retired = false;       // OnDestroy delivered (or due): it never runs again
};

}  // namespace engine
