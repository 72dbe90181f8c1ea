// AnimationController: a kinematic body steered by a move input in [-1, 1]: walks at up to its top
// speed, jumps when asked (as soon as it stands on something), cuts a jump short, faces the way it
// moves and tells its animator whether it is grounded and how fast it goes.
#pragma once

#include <memory>

#include "game/mechanics/enemies/KinematicObject.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Platformer::Model {
class PlatformerModel;
}

namespace Platformer::Mechanics {

class AnimationController : public KinematicObject {
public:
    /// Horizontal speed at full input, units per second.
    float maxSpeed = 7;
    /// Vertical take-off speed before the shared model's jump modifier.
    float jumpTakeOffSpeed = 7;
    /// x in [-1, 1].
    engine::Vector2 move;
    /// A jump is wanted; it stays wanted until the body stands on something.
    bool jump = false;
    /// A jump cut is wanted.
    bool stopJump = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> animator;
    /// The registry's shared record (jump modifier and deceleration), taken on construction.
    std::shared_ptr<Model::PlatformerModel> model;

    AnimationController();
    static void Describe(engine::TypeBuilder<AnimationController>& t);

    /// Takes the object's own sprite and animator.
    void Awake() override;
    void ComputeVelocity() override;
};

}  // namespace Platformer::Mechanics
