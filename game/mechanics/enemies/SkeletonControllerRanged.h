// SkeletonControllerRanged: what the archer and the mage share. They stand in place and watch a
// circle around themselves; whenever the player is inside it and the weapon is ready, a one-frame
// "attack" pulse starts the attack animation, whose end event shoots a missile one unit in front of
// the side the sprite faces. The weapon is ready again 1 s after each shot. They differ only in the
// missile (editor data) and the log line of a shot.
#pragma once

#include <string_view>

#include "engine/core/LayerMask.h"
#include "game/mechanics/enemies/SkeletonController.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class HealthBar;

namespace Platformer::Mechanics {

class GameController;

class SkeletonControllerRanged : public SkeletonController {
public:
    enum class WalkSide { LEFT = 0, RIGHT = 1 };

    /// The level's game controller, found by name when a ranged skeleton wakes.
    static inline engine::Ref<GameController> gameController;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> skeletonTransform;
    engine::LayerMask playerLayer;
    /// The missile to shoot: a Projectille template with castByPlayer off.
    engine::Ref<engine::GameObject> projectille;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<SkeletonController> skeletonController;
    /// Its mirror flag, set in the level, decides the side of every shot.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool _playerDetected = false;
    WalkSide _walkSide = WalkSide::RIGHT;
    bool isAlive = true;
    /// Looks for the player and shoots only when set.
    bool mustPatrol = false;
    engine::Ref<engine::Transform> playerTransform;
    int maxHealth = 100;
    int currentHealth = 0;
    engine::Ref<HealthBar> healthBar;
    /// Unused by these kinds: a shot hurts by its missile's enemyDamage.
    int damage = 10;
    int collisionDamage = 10;
    bool isAttacking = false;
    int enemyLayerIndex = 6;
    int playerLayerIndex = 3;
    float attackRange = 1.25f;
    /// The weapon is ready: cleared by each detection, set again 1 s after each shot.
    bool canAttack = true;
    /// Radius of the watched circle; the player exactly on it is seen.
    int detectionDistance = 6;
    /// How far above the skeleton's origin a missile leaves. Our sprites stand on their origin, so a
    /// missile leaving at the feet would touch the ground at once.
    float shotHeight = 0;

    static void Describe(engine::TypeBuilder<SkeletonControllerRanged>& t);

    static bool Between(float number, float min, float max) { return min <= number && number <= max; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void TakeDamage(int damage, bool crit) override;
    /// Called by the attack animation at its end: fires the shot.
    void AttackFinished();

protected:
    /// The log line of each shot.
    virtual std::string_view ShotLine() const = 0;

private:
    void DetectPlayer();
    void ShootProjectille();
    engine::Routine DelayAttack();
};

}  // namespace Platformer::Mechanics
