// PlayerController: the player's statistics and counters, its input each frame (keyboard, mouse,
// gamepad and the on-screen joystick) handed to the movement controller, damage with a short
// blinking invulnerable interval, death through the event queue, healing and mana, and its two
// attacks: the sword strike around the attack point and the fireball, which share one cooldown.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/LayerMask.h"
#include "game/core/TaggedCall.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class Joystick;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Model {
class PlatformerModel;
}

class HealthBarUI;
class ManaBarUI;

namespace Platformer::Mechanics {

class CharacterController2D;

class PlayerController : public engine::Behaviour {
public:
    bool testMobileRemote = false;
    engine::Ref<CharacterController2D> characterController2D;
    float speed = 30;
    float joystickDeadZone = 0.3f;
    engine::Ref<engine::Joystick> joystick;
    engine::AudioClipPtr jumpAudio;
    engine::AudioClipPtr respawnAudio;
    engine::AudioClipPtr hurthAudio;
    engine::AudioClipPtr weaponAudio;
    engine::Ref<engine::GameObject> projectile;
    engine::Ref<engine::Transform> attackPoint;
    /// What the sword strikes: props, chests, enemies, levers and the blacksmith.
    engine::LayerMask damageableObjects;
    engine::Ref<engine::Collider2D> collider2d;
    engine::Ref<engine::AudioSource> audioSource;
    bool controlEnabled = true;
    float attackRange = 0;
    int minAttackDamege = 16;
    int maxAttackDamege = 0;
    int critChance = 25;
    float critModifier = 1.5f;
    int maxHealth = 0;
    int maxMana = 0;
    engine::Ref<HealthBarUI> healthBar;
    engine::Ref<ManaBarUI> manaBar;
    int numberOfDiamonds = 0;
    int numberOfTokens = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> animator;
    /// The registry's shared record, taken on construction.
    std::shared_ptr<Model::PlatformerModel> model;
    /// The hit-effect templates taken from the shared model on the first frame.
    engine::Ref<engine::GameObject> vfxHitEffect;
    engine::Ref<engine::GameObject> hitEffect;
    /// Game time before which neither a strike nor a cast starts; only grows.
    float nextAttackTime = 0;
    /// Whether the last damage roll was critical.
    bool _criticalDamage = false;
    /// A hit of at least this much is heavy: it runs `onHeavyHit` (the level camera's jolt).
    int heavyHitDamage = 15;
    std::vector<Core::TaggedCall> onHeavyHit;

    PlayerController();
    static void Describe(engine::TypeBuilder<PlayerController>& t);

    void Start() override;
    void Update() override;

    int MaxHealth() const { return maxHealth; }
    void SetMaxHealth(int value);
    int CurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(int value);
    int MaxMana() const { return maxMana; }
    void SetMaxMana(int value);
    int CurrentMana() const { return currentMana; }
    void SetCurrentMana(int value);
    bool IsAlive() const { return currentHealth > 0; }
    /// False during the invulnerable interval after a hit.
    bool canTakeDamege() const;
    /// The box of the player's collider (contact outcomes compare it with an enemy's); before the
    /// first frame sets `collider2d`, the collider on the player; a point at the player without one.
    engine::Bounds Bounds() const;
    bool isMobileMode() const { return isMobile; }

    /// Every enemy attack, projectile and trap hurts the player through here.
    void TakeDamage(int damage);
    void IncreaseHP(int value);
    void IncreaseMana(int value);
    /// Single steps of health without touching the bar; the step that reaches 0 schedules the death.
    void IncrementHP();
    void DecrementHP();
    void Die();
    void JumpPressed();
    /// A speed pad's boost: for `duration` seconds the run speed ramps from `initialSpeed` to
    /// `maxSpeed` units a second, never below the player's own; a new boost replaces the one running.
    void BoostRunSpeed(float initialSpeed, float maxSpeed, float duration);
    /// The run speed in units a second now: the player's own, or a running boost's when faster.
    float RunSpeed() const;
    void Teleport(engine::Vector3 position);
    /// The death pose: stopped and facing right, control off, the hurt sound and the dead animation.
    void ShowDeath();
    /// Back to life where it stands, still frozen: collider on, the respawn sound, full bars.
    void Revive();
    /// Frozen in the victory pose at the end of a level.
    void Celebrate();
    /// Plays `clip` once on the player's own audio source; nothing when either is missing.
    void PlaySound(const engine::AudioClipPtr& clip);
    /// Freezes the player while the shop or a lever's camera pan shows, and lets it go again.
    void TurnOffController();
    void TurnOnController();
    bool AnimatorIsPlaying() const;
    bool AnimatorIsPlaying(const std::string& stateName) const;

    /// The sword strike: everything on `damageableObjects` within `attackRange` of the attack point,
    /// each by its tag. Blocks strikes and casts for 0.25 s.
    void AttackPressed();
    /// The fireball, while there is mana and the cooldown is over.
    void SpecialAbilityPressed();
    /// One damage roll between the damage statistics, critical `critChance` percent of the time.
    int DamageCalculator();
    /// Spends one mana and launches the fireball in the facing direction; blocks both attacks for 0.5 s.
    void CreateProjectileInsta();
    /// The hit effect at the struck collider, gone 0.3 s later.
    void PlayOnImpact(const engine::Collider2D& enemy);
    /// The particle hit effect at the struck collider, gone after its particle system's duration.
    void PlayOnHitVfx(const engine::Collider2D& enemy);
    /// The sword sound; the knight's attack clip calls it.
    void PlayWeaponAudio();
    void UpdateAttackRange(float range);
    /// Whether the level uses the particle hit effect.
    bool isVfxHitEffect() const;

private:
    void Strike(engine::Collider2D& collider);
    void ShowSwing();
    engine::Routine TookDamageAnimation();
    void PlaceAttackPoint(float side);
    void Tint(engine::Color color);

    int currentHealth = 0;
    int currentMana = 0;
    bool jump = false;
    engine::Vector2 rbVelocity;
    bool isMobile = false;
    // From the knight's position to the middle of its body, taken on the first frame.
    engine::Vector3 bodyCentre;
    // Game time at which the invulnerable interval after the last hit ends.
    float invulnerableUntil = 0;
    // The running speed boost: its speeds (units a second) and its span of game time.
    float boostFrom = 0, boostTo = 0, boostStart = 0, boostUntil = 0;
    // What Move is given per unit of input: the player's own speed, or a boost's when faster.
    float MoveScale() const;
    // The strike's overlap results, a buffer kept between strikes.
    std::vector<engine::Collider2D*> struck;
};

}  // namespace Platformer::Mechanics
