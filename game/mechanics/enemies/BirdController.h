// BirdController: a harmless bird that stands, pecks, walks to and fro along its BirdPath with a
// peck at each end, or takes off when the player comes near: away to the path's end, where it
// vanishes, or over to a landing point, where it pecks from then on. It deals and takes no damage.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "game/mechanics/enemies/BirdAnim.h"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class BirdPath;

class BirdController : public engine::Behaviour {
public:
    enum class BIRD_BEHAVIOR { BIRD_STANDING = 0, BIRD_TEETH = 1, BIRD_WALK = 2, BIRD_FLY = 3 };
    friend std::span<const engine::EnumName<BIRD_BEHAVIOR>> EnumNames(BIRD_BEHAVIOR) {
        static constexpr engine::EnumName<BIRD_BEHAVIOR> names[] = {{BIRD_BEHAVIOR::BIRD_STANDING, "BIRD_STANDING"},
                                                                    {BIRD_BEHAVIOR::BIRD_TEETH, "BIRD_TEETH"},
                                                                    {BIRD_BEHAVIOR::BIRD_WALK, "BIRD_WALK"},
                                                                    {BIRD_BEHAVIOR::BIRD_FLY, "BIRD_FLY"}};
        return names;
    }

    engine::Ref<engine::Animator> animator;
    /// Needed to walk and to fly off; a bird without one stands, pecks or flaps in place.
    engine::Ref<BirdPath> birdPath;
    /// Walking and flying speed, units a second.
    float speed = 1;
    engine::Vector2 nextPosition;
    /// The animation state last started.
    std::string currentState;
    BIRD_BEHAVIOR birdBehavior = BIRD_BEHAVIOR::BIRD_STANDING;
    static constexpr std::string_view BIRD_IDLE = BirdAnim::States::Bird_idle;
    static constexpr std::string_view BIRD_TEETH = BirdAnim::States::Bird_teeth;
    static constexpr std::string_view BIRD_WALK = BirdAnim::States::Bird_walk;
    static constexpr std::string_view BIRD_FLY = BirdAnim::States::Bird_fly;
    /// Takes off when the player comes.
    bool birdFlyAway = false;
    /// The flight ends by landing at the path's end instead of vanishing there.
    bool birdColideWithObject = false;

    static void Describe(engine::TypeBuilder<BirdController>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Plays `newState` from a random point in the first half of its clip, unless it already plays.
    void ChangeAnimationState(std::string_view newState);
    /// The peck at a walk's end: pecks for a second, then walks on.
    engine::Routine BirdTeethTheNWalk();

private:
    void WalkStep();
    void FlyAwayStep();
    void LandingStep();
    /// Local x and y one step of `speed` towards `nextPosition`; z back to 0.
    void MoveTowardsNext();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
