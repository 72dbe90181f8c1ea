// SkeletonControllerPatrol: what the melee skeleton, the static skeleton and the spider share. They
// walk to and fro between the ends of a patrol path, turning at each end; they hurt the player who
// touches their trigger; an active one notices a player close by at about its height and inside
// its segment (give or take a margin), turns to face it and swings when in reach, the swing landing
// or missing when the attack animation ends. Hurt, each shows its bar, plays its hurt sound and
// logs its health; at zero it leaves the physics world, drops its loot and is removed 2 s later.
// The kinds differ only in the hooks below.
#pragma once

#include "engine/core/LayerMask.h"
#include "game/mechanics/enemies/SkeletonController.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class HealthBar;

namespace Platformer::Mechanics {

class AnimationController;
class GameController;
class PatrolPath;
class PlayerController;

class SkeletonControllerPatrol : public SkeletonController {
public:
    enum class WalkSide { LEFT = 0, RIGHT = 1 };

    /// The level's game controller, found by name when a skeleton wakes.
    static inline engine::Ref<GameController> gameController;
    /// The patrol segment: only the x of its ends counts. A path that is part of the skeleton's own
    /// object (as in the prefabs) stays where it was when the skeleton woke instead of walking along.
    engine::Ref<PatrolPath> path;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> skeletonTransform;
    /// Not used by these kinds.
    engine::LayerMask playerLayer;
    engine::Ref<engine::GameObject> projectille;
    /// The object's own, if any; these kinds do not drive it.
    engine::Ref<AnimationController> control;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::AudioSource> _audio;
    /// Its mirror flag shows the facing; the sprite faces right unmirrored.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool _playerDetected = false;
    WalkSide _walkSide = WalkSide::RIGHT;
    bool isAlive = true;
    /// Signed: positive walks right; negated at each turn. Velocity is this × modifier × step length.
    float walkSpeed = 0;
    /// Patrols, notices and swings only when set; otherwise it stands, still hurting on contact.
    bool mustPatrol = false;
    engine::Ref<engine::Rigidbody2D> rb;
    bool mustTurn = false;
    engine::Ref<engine::Transform> groundCheckpos;
    engine::Ref<engine::Transform> playerTransform;
    int maxHealth = 100;
    int currentHealth = 0;
    engine::Ref<HealthBar> healthBar;
    /// A landed swing's damage, and a touch's, per physics step (the player's invulnerable interval
    /// sets the real rate).
    int damage = 10;
    int collisionDamage = 10;
    bool isAttacking = false;
    int enemyLayerIndex = 6;
    int playerLayerIndex = 3;
    /// Reach of the swing in world units.
    float attackRange = 1.25f;
    /// Cleared at each turn at a segment end and set again 1 s later; no decision reads it.
    bool canAttack = true;

    static void Describe(engine::TypeBuilder<SkeletonControllerPatrol>& t);

    /// True when min <= number <= max.
    static bool Between(float number, float min, float max) { return min <= number && number <= max; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    void TakeDamage(int damage, bool crit) override;
    /// Called by the attack animation at its end: the swing lands if the player is still in reach.
    virtual void AttackFinished();
    /// The player's x lies beyond an end of the segment by more than the kind's margin.
    bool OutOfPath() const;

protected:
    /// How far beyond the segment's ends the player is still noticed.
    virtual float PathMargin() const = 0;
    /// Whether the kind looks for the player at all.
    virtual bool Notices() const { return true; }
    /// How near the player must be (strictly) to be noticed.
    virtual float NoticeDistance() const;
    /// How near the noticed player must be (strictly) for a swing to begin.
    virtual float SwingDistance() const { return attackRange; }
    /// Whether the kind turns to the player while it swings.
    virtual bool TurnsWhileAttacking() const { return true; }
    /// The multiplier of walkSpeed this frame.
    virtual float SpeedModifier() const { return 1; }
    /// The player has just been noticed (true) or is not noticed (false); called every frame.
    virtual void Noticed(bool /*noticed*/) {}
    /// A swing begins.
    virtual void AttackStarts() {}
    /// The swing landed on `player`.
    virtual void SwingLanded(PlayerController& /*player*/) {}
    /// The hurt sound of each hit.
    virtual void PlayHurtSound() = 0;
    /// The damage number of each hit.
    virtual void ShowDamage(int /*damage*/, bool /*crit*/) {}
    /// Dying, before the death routine starts.
    virtual void Dies() {}

    /// Bursts `effect` near the player: a particle system plays out and goes, anything else goes after 0.3 s.
    void BurstHitEffect(const engine::Ref<engine::GameObject>& effect, const PlayerController& player);
    /// The level's player, taken from the shared model once it is there.
    engine::Transform* PlayerTransform();
    void SetAnimatorBool(std::string_view name, bool value);
    /// The player is strictly nearer than `reach`; false without a player.
    bool PlayerWithin(float reach);
    /// The swing hits the level's player: its damage, then the kind's landing (the hit effect).
    void LandSwing() { DealDamage(damage, nullptr, false); }
    /// The swing is over: standing still, "playerIsNear" cleared, ready for the next.
    void EndSwing();

private:
    void Patrol();
    void DetectPlayer();
    void Flip();
    void CheckSegmentEnds();
    void DealDamage(int collision, engine::Collider2D* other, bool contact);
    engine::Routine DelayAttack();
    /// The x of the path's origin: live, or as it was when a path riding on the skeleton woke.
    float PathX() const;
    void KeepBounds();

    bool pathRidesAlong = false;
    float pathOriginX = 0;
    // The collider's box relative to the object: bodies keep their rotation, so it only moves.
    engine::Vector3 boundsOffset;
    bool hasHurt = false;
};

}  // namespace Platformer::Mechanics
