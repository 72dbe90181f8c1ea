// FollowTagged: keeps its object on the object tagged `tag` (the player's own lantern glow in a
// dark level), looked up on the first frame and again while none is found.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class FollowTagged : public engine::Behaviour {
public:
    std::string tag = "Player";
    /// World units from the target.
    engine::Vector3 offset{0, 0.5f, 0};

    static void Describe(engine::TypeBuilder<FollowTagged>& t);

    void LateUpdate() override;

private:
    // Empty until the target exists, and again once it is destroyed.
    engine::Ref<engine::Transform> target;
};
