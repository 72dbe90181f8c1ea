// Transform: local position, rotation (a quaternion) and scale, the parent, the children in sibling
// order, and conversion between local and world space.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }
    void SetRotation(Quaternion world);
    /// World scale, ignoring rotation shear (what 2D needs).
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 delta) { localPosition += delta; }
    void Rotate(Vector3 eulerDegrees) { localRotation = (localRotation * Quaternion::Euler(eulerDegrees)).Normalized(); }

    Transform* parent() const { return parent_; }
    /// Re-parents, keeping the world position when `worldPositionStays`.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a path "A/B/C" below this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class Scene;
    friend class GameObject;
    friend class Engine;
    Transform* parent_ = nullptr;  // the hierarchy is kept consistent by the scene as objects come and go
    std::vector<Transform*> children_;
};

}  // namespace engine
