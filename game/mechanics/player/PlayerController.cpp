#include "game/mechanics/player/PlayerController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/core/Simulation.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/PlayerAnim.h"
#include "game/model/PlatformerModel.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/ManaBarUI.h"

namespace Platformer::Mechanics {

namespace Params = PlayerAnim::Params;

PlayerController::PlayerController() : model(Core::Simulation::GetModel<Model::PlatformerModel>()) {}

namespace {
// The invulnerable interval after a hit; the red blink lasts as long.
constexpr float INVULNERABLE_SECONDS = 0.5f;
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
        .Method("JumpPressed", &PlayerController::JumpPressed)
        .Method("TurnOffController", &PlayerController::TurnOffController)
        .Method("TurnOnController", &PlayerController::TurnOnController)
        .Method("TakeDamage", &PlayerController::TakeDamage)
        .Method("IncreaseHP", &PlayerController::IncreaseHP)
        .Method("IncreaseMana", &PlayerController::IncreaseMana);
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
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    animator = gameObject().GetComponent<engine::Animator>();
    SetCurrentHealth(maxHealth);
    SetCurrentMana(maxMana);
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) rbVelocity = body->velocity();
}

engine::Bounds PlayerController::Bounds() const {
    const engine::Collider2D* collider = collider2d ? collider2d.get() : gameObject().GetComponent<engine::Collider2D>();
    if (collider) return collider->bounds();
    return engine::Bounds(transform().position(), engine::Vector3());
}

void PlayerController::PlaceAttackPoint(float side) {
    if (attackPoint) attackPoint->SetPosition(transform().position() + engine::Vector3(0.9f * side, -0.2f, 0));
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
    if (characterController2D) characterController2D->Move(direction * speed * time().fixedDeltaTime, false, jump);
    jump = input.GetButtonDown("Jump");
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

bool PlayerController::AnimatorIsPlaying() const {
    if (!animator) return false;
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    return state.length > state.normalizedTime;
}

bool PlayerController::AnimatorIsPlaying(const std::string& stateName) const {
    return AnimatorIsPlaying() && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

}  // namespace Platformer::Mechanics
