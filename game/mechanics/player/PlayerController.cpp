#include "game/mechanics/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"
#include "game/core/Simulation.h"
#include "game/core/Utility.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/PlayerAnim.h"
#include "game/mechanics/player/SwingAnimationController.h"
#include "game/mechanics/world/DamageAbleObjects.h"
#include "game/mechanics/world/LeverController.h"
#include "game/mechanics/world/LeverController.h"
#include "game/model/PlatformerModel.h"
#include "game/options/OptionsModule.h"
#include "game/shop/BlackSmithController.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/ManaBarUI.h"

namespace Platformer::Mechanics {

namespace Params = PlayerAnim::Params;

PlayerController::PlayerController() : model(Core::Simulation::GetModel<Model::PlatformerModel>()) {}

namespace {
// The invulnerable interval after a hit; the red blink lasts as long.
constexpr float INVULNERABLE_SECONDS = 0.5f;
// The buzz of a death: stronger and longer than the heaviest hit's (0.8 for 0.2 s).
constexpr float DEATH_RUMBLE_STRENGTH = 1.0f;
constexpr float DEATH_RUMBLE_SECONDS = 0.6f;
// How long a strike and a cast keep both attacks from starting again.
constexpr float STRIKE_COOLDOWN = 0.25f;
constexpr float CAST_COOLDOWN = 0.5f;
// The struck enemy shows its impact a moment after the blow, as the blade arrives.
constexpr float IMPACT_DELAY = 0.2f;
constexpr float IMPACT_SECONDS = 0.3f;
}  // namespace

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
    t.Field("testMobileRemote", &PlayerController::testMobileRemote)
        .Field("characterController2D", &PlayerController::characterController2D)
        .Field("joystick", &PlayerController::joystick)
        .Field("jumpAudio", &PlayerController::jumpAudio)
        .Field("respawnAudio", &PlayerController::respawnAudio)
        .Field("hurthAudio", &PlayerController::hurthAudio)
        .Field("weaponAudio", &PlayerController::weaponAudio)
        .Field("projectile", &PlayerController::projectile)
        .Field("attackPoint", &PlayerController::attackPoint)
        .Field("damageableObjects", &PlayerController::damageableObjects)
        .Field("controlEnabled", &PlayerController::controlEnabled)
        .Field("attackRange", &PlayerController::attackRange)
        .Field("minAttackDamege", &PlayerController::minAttackDamege)
        .Field("maxAttackDamege", &PlayerController::maxAttackDamege)
        .Field("critChance", &PlayerController::critChance)
        .Field("critModifier", &PlayerController::critModifier)
        .Field("maxHealth", &PlayerController::maxHealth)
        .Field("maxMana", &PlayerController::maxMana)
        .Field("healthBar", &PlayerController::healthBar)
        .Field("manaBar", &PlayerController::manaBar)
        .Field("heavyHitDamage", &PlayerController::heavyHitDamage)
        .Field("onHeavyHit", &PlayerController::onHeavyHit)
        .Method("JumpPressed", &PlayerController::JumpPressed)
        .Method("TurnOffController", &PlayerController::TurnOffController)
        .Method("TurnOnController", &PlayerController::TurnOnController)
        .Method("TakeDamage", &PlayerController::TakeDamage)
        .Method("IncreaseHP", &PlayerController::IncreaseHP)
        .Method("IncreaseMana", &PlayerController::IncreaseMana)
        .Method("AttackPressed", &PlayerController::AttackPressed)
        .Method("SpecialAbilityPressed", &PlayerController::SpecialAbilityPressed)
        .Method("PlayWeaponAudio", &PlayerController::PlayWeaponAudio)
        .Method("UpdateAttackRange", &PlayerController::UpdateAttackRange);
}

void PlayerController::Start() {
    if (!joystick) joystick = engine().FindComponentWithTag<engine::Joystick>("Joystick");
    if (!healthBar) healthBar = engine().FindComponentWithTag<HealthBarUI>("HealthBar");
    if (!manaBar) manaBar = engine().FindComponentWithTag<ManaBarUI>("ManaBar");
    if (healthBar && manaBar) {
        healthBar->SetMaxHealth(maxHealth);
        manaBar->SetMaxMana(maxMana);
    }
    isMobile = testMobileRemote || engine().input.isHandheld();
    if (isMobile) mutableTime().targetFrameRate = 60;
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    collider2d = gameObject().GetComponent<engine::Collider2D>();
    // The body's middle stands this far from the knight's position (its feet) for good.
    bodyCentre = Bounds().center - transform().position();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    animator = gameObject().GetComponent<engine::Animator>();
    SetCurrentHealth(maxHealth);
    SetCurrentMana(maxMana);
    if (model) {
        if (model->vfxHit) vfxHitEffect = model->vfxHitEffect;
        else hitEffect = model->hitEffect;
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) rbVelocity = body->velocity();
}

engine::Bounds PlayerController::Bounds() const {
    const engine::Collider2D* collider = collider2d ? collider2d.get() : gameObject().GetComponent<engine::Collider2D>();
    if (collider) return collider->bounds();
    return engine::Bounds(transform().position(), engine::Vector3());
}

void PlayerController::PlaceAttackPoint(float side) {
    // Measured from the middle of the body: the knight's position is at its feet, and a circle 0.2
    // below the feet would only graze the ground and the bottoms of what stands there.
    if (attackPoint) attackPoint->SetPosition(transform().position() + bodyCentre + engine::Vector3(0.9f * side, -0.2f, 0));
}

void PlayerController::Update() {
    if (!controlEnabled) return;
    const engine::Input& input = engine().input;
    float direction = 0;
    if (!isMobile) {
        float horizontal = input.GetAxisRaw("Horizontal");
        if (horizontal > 0) direction = 1;
        else if (horizontal < 0) direction = -1;
        if (direction != 0) PlaceAttackPoint(direction);
    }
    // A joystick pushed past its dead zone wins over the keyboard.
    if (joystick) {
        float h = joystick->Horizontal();
        if (h >= joystickDeadZone) direction = 1;
        else if (h <= -joystickDeadZone) direction = -1;
        if (h >= joystickDeadZone || h <= -joystickDeadZone) PlaceAttackPoint(direction);
    }
    if (characterController2D) characterController2D->Move(direction * MoveScale(), false, jump);
    jump = input.GetButtonDown("Jump");
    // The attack keys and pad buttons work in every mode, like the jump; the mouse only off a phone
    // (where touches arrive as clicks too), and not when it clicks an on-screen control.
    bool mouseFree = !isMobile;
    if (mouseFree && (input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1))) {
        if (auto* ui = engine().GetModule<engine::UiModule>()) mouseFree = !ui->IsOverElement(input.mousePosition);
    }
    if (input.GetButtonDown("Attack") || (mouseFree && input.GetMouseButtonDown(0))) AttackPressed();
    if (input.GetButtonDown("Cast") || (mouseFree && input.GetMouseButtonDown(1))) SpecialAbilityPressed();
}

void PlayerController::SetMaxHealth(int value) {
    maxHealth = value;
    if (healthBar) healthBar->SetMaxHealth(value);
}

void PlayerController::SetCurrentHealth(int value) {
    currentHealth = value;
    if (healthBar && healthBar->slider) healthBar->slider->SetValue(static_cast<float>(value));
}

void PlayerController::SetMaxMana(int value) {
    maxMana = value;
    if (manaBar) manaBar->SetMaxMana(value);
}

void PlayerController::SetCurrentMana(int value) {
    currentMana = value;
    if (manaBar && manaBar->slider) manaBar->slider->SetValue(static_cast<float>(value));
}

bool PlayerController::canTakeDamege() const { return time().time() >= invulnerableUntil; }

void PlayerController::TakeDamage(int damage) {
    if (currentHealth <= 0 || !canTakeDamege()) return;
    // The interval ends by game time rather than by a routine resuming after Update, so a strike
    // due at the very moment it ends (a damage area's next one) lands.
    invulnerableUntil = time().time() + INVULNERABLE_SECONDS;
    StartRoutine(TookDamageAnimation());
    SetCurrentHealth(currentHealth - damage);
    if (currentHealth <= 0) {
        log().Info("CurrentHealth <= 0");
        Core::Simulation::Schedule<Gameplay::PlayerDeath>(0);
    }
    if (audioSource && hurthAudio) audioSource->PlayOneShot(hurthAudio);
    Options::OptionsModule::Rumble(engine(), damage >= heavyHitDamage ? 0.8f : 0.4f, 0.2f);
    if (damage >= heavyHitDamage) Core::TaggedCall::InvokeAll(onHeavyHit, *this);
}

void PlayerController::Tint(engine::Color color) {
    if (spriteRenderer) spriteRenderer->color = color;
}

engine::Routine PlayerController::TookDamageAnimation() {
    for (int blink = 0; blink < 2; ++blink) {
        Tint({1, 0, 0, 1});
        co_await engine::WaitForSeconds{0.125f};
        Tint({1, 1, 1, 1});
        co_await engine::WaitForSeconds{0.125f};
    }
}

void PlayerController::IncreaseHP(int value) {
    if (currentHealth + value > maxHealth) SetCurrentHealth(maxHealth);
    else if (currentHealth < maxHealth) SetCurrentHealth(currentHealth + value);
}

void PlayerController::IncreaseMana(int value) {
    // No cap: a potion worth more than one can lift mana above the maximum.
    if (currentMana < maxMana) SetCurrentMana(currentMana + value);
}

void PlayerController::IncrementHP() { currentHealth = std::clamp(currentHealth + 1, 0, maxHealth); }

void PlayerController::DecrementHP() {
    if (currentHealth <= 0) return;
    currentHealth = std::clamp(currentHealth - 1, 0, maxHealth);
    if (currentHealth == 0) Core::Simulation::Schedule<Gameplay::PlayerDeath>(0);
}

void PlayerController::Die() {
    while (currentHealth > 0) DecrementHP();
}

void PlayerController::JumpPressed() {
    if (characterController2D) characterController2D->Jump();
}

void PlayerController::BoostRunSpeed(float initialSpeed, float maxSpeed, float duration) {
    if (duration <= 0) return;
    boostFrom = initialSpeed;
    boostTo = maxSpeed;
    // Timed from the level's start, as the ramp is read: the game clock depends on how long the
    // chain ran before this level, and a boost must run the same in a level played alone.
    boostStart = time().timeSinceLevelLoad();
    boostUntil = boostStart + duration;
}

float PlayerController::MoveScale() const {
    const float own = speed * time().fixedDeltaTime;
    const float now = time().timeSinceLevelLoad();
    if (now >= boostUntil) return own;
    const float t = (now - boostStart) / (boostUntil - boostStart);
    const float boosted = boostFrom + (boostTo - boostFrom) * t;
    return std::max(own, boosted / CharacterController2D::k_VelocityPerMove);
}

float PlayerController::RunSpeed() const { return MoveScale() * CharacterController2D::k_VelocityPerMove; }

void PlayerController::Teleport(engine::Vector3 position) {
    if (characterController2D) characterController2D->Teleport(position);
}

void PlayerController::ShowDeath() {
    if (animator) {
        animator->SetFloat(Params::Speed, 0);
        animator->SetBool(Params::Jumping, false);
    }
    if (characterController2D) {
        characterController2D->Flip(false);
        characterController2D->SetVelocity({0, 0});
    }
    controlEnabled = false;
    PlaySound(hurthAudio);
    // Longer and stronger than any hit's buzz: a death should be felt as one.
    Options::OptionsModule::Rumble(engine(), DEATH_RUMBLE_STRENGTH, DEATH_RUMBLE_SECONDS);
    if (animator) {
        animator->SetTrigger(Params::hurt);
        animator->SetBool(Params::dead, true);
    }
}

void PlayerController::Revive() {
    if (collider2d) collider2d->SetEnabled(true);
    controlEnabled = false;
    PlaySound(respawnAudio);
    if (animator) animator->SetBool(Params::dead, false);
    SetCurrentHealth(maxHealth);
    SetCurrentMana(maxMana);
}

void PlayerController::Celebrate() {
    if (animator) animator->SetTrigger(Params::victory);
    controlEnabled = false;
}

void PlayerController::PlaySound(const engine::AudioClipPtr& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void PlayerController::TurnOffController() {
    if (animator) animator->SetFloat(Params::Speed, 0);
    SetEnabled(false);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
}

void PlayerController::TurnOnController() {
    SetEnabled(true);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetVelocity(rbVelocity);
}

void PlayerController::AttackPressed() {
    const float now = time().time();
    if (now < nextAttackTime) return;
    if (animator) animator->SetTrigger(Params::Attacking);
    nextAttackTime = now + STRIKE_COOLDOWN;
    ShowSwing();
    if (!attackPoint) return;
    const engine::Vector3 at = attackPoint->position();
    engine::Physics2D::Of(*this).OverlapCircle({at.x, at.y}, attackRange, struck, damageableObjects);
    // An object with several colliders in the circle is struck once for each.
    for (engine::Collider2D* collider : struck) Strike(*collider);
}

void PlayerController::Strike(engine::Collider2D& collider) {
    engine::GameObject& target = collider.gameObject();
    const std::string& tag = target.tag;
    if (tag == "Lootable") {
        if (auto* breakable = target.GetComponent<DamageAbleObjects>()) breakable->TakeDamage();
    } else if (tag == "Enemy") {
        // The effect reads the collider when it shows; an enemy removed by then shows none.
        engine::Ref<engine::Collider2D> enemy = &collider;
        Utility::Invoke(*this, [this, enemy] {
            if (!enemy) return;
            if (isVfxHitEffect()) PlayOnHitVfx(*enemy);
            else PlayOnImpact(*enemy);
        }, IMPACT_DELAY);
        if (auto* skeleton = target.GetComponent<SkeletonController>()) {
            const int damage = DamageCalculator();
            skeleton->TakeDamage(damage, _criticalDamage);
        }
    } else if (tag == "Lever") {
        if (auto* lever = target.GetComponent<LeverController>()) lever->StartDoorAction();
    } else if (tag == "NpcShop") {
        // The struck blacksmith opens his shop; a collider of his without the behaviour (a child)
        // falls back on the level's object tagged "NpcShop".
        BlackSmithController* smith = target.GetComponent<BlackSmithController>();
        if (!smith) smith = engine().FindComponentWithTag<BlackSmithController>("NpcShop");
        if (smith) smith->OpenShop();
    }
}

void PlayerController::ShowSwing() {
    SwingAnimationController* swing = SwingAnimationController::Instance.get();
    if (!swing) return;
    const bool facingLeft = spriteRenderer && spriteRenderer->flipX;
    if (swing->flipped() != facingLeft) swing->FlipAnimation();
    swing->RunAnimation();
}

int PlayerController::DamageCalculator() {
    engine::Random& dice = random();
    if (dice.Range(0, 100) < critChance) {
        _criticalDamage = true;
        const int roll = dice.Range(minAttackDamege, maxAttackDamege + 1);
        return static_cast<int>(std::floor(critModifier * static_cast<float>(roll)));
    }
    _criticalDamage = false;
    return dice.Range(minAttackDamege, maxAttackDamege + 1);
}

void PlayerController::SpecialAbilityPressed() {
    if (time().time() < nextAttackTime || currentMana <= 0) return;
    // Without a fireball to throw, nothing is cast and no mana is spent.
    if (!projectile) return;
    if (animator) animator->SetTrigger(Params::Cast);
    CreateProjectileInsta();
}

void PlayerController::CreateProjectileInsta() {
    nextAttackTime = time().time() + CAST_COOLDOWN;
    SetCurrentMana(currentMana - 1);
    if (!projectile) return;
    const bool facingLeft = spriteRenderer && spriteRenderer->flipX;
    // The knight's position is at its feet, where the fireball would meet the ground at once; it
    // leaves a unit ahead at the height of the body's middle (the position itself without a collider).
    engine::Vector3 at = transform().position() + engine::Vector3(facingLeft ? -1.0f : 1.0f, 0, 0);
    at.y = Bounds().center.y;
    engine::GameObject& fireball = engine().Instantiate(*projectile, at, engine::Quaternion::identity());
    if (auto* missile = fireball.GetComponent<Projectille>()) {
        missile->flipped = facingLeft;
        missile->castByPlayer = true;
    }
}

void PlayerController::PlayOnImpact(const engine::Collider2D& enemy) {
    if (!hitEffect) return;
    engine::Random& dice = random();
    const engine::Vector3 at = enemy.transform().position() + engine::Vector3(dice.Range(-0.1f, 0.1f), dice.Range(-0.2f, 0.2f), 0);
    engine().Destroy(engine().Instantiate(*hitEffect, at, engine::Quaternion::identity()), IMPACT_SECONDS);
}

void PlayerController::PlayOnHitVfx(const engine::Collider2D& enemy) {
    if (!vfxHitEffect) return;
    engine::GameObject& effect = engine().Instantiate(*vfxHitEffect, enemy.transform().position(), engine::Quaternion::identity());
    float lasts = 0;
    if (auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Play();
        lasts = particles->duration;
    }
    engine().Destroy(effect, lasts);
}

void PlayerController::PlayWeaponAudio() { PlaySound(weaponAudio); }

void PlayerController::UpdateAttackRange(float range) { attackRange += range; }

bool PlayerController::isVfxHitEffect() const { return model && model->vfxHit; }

bool PlayerController::AnimatorIsPlaying() const {
    if (!animator) return false;
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    return state.length > state.normalizedTime;
}

bool PlayerController::AnimatorIsPlaying(const std::string& stateName) const {
    return AnimatorIsPlaying() && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

}  // namespace Platformer::Mechanics
