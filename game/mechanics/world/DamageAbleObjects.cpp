/*
 * Counts strikes down and plays the matching reaction through delayed calls. A strike that leaves
 * health shakes the object and spawns the hit effect; the last one disables the colliders and
 * either breaks the prop or opens the chest. Loot is not dropped in the strike itself: a flag is
 * raised and the next Update spends it.
 */
#include "game/mechanics/world/DamageAbleObjects.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "game/core/Simulation.h"
#include "game/core/Utility.h"
#include "game/mechanics/world/BreakableAnim.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/model/PlatformerModel.h"

namespace {
constexpr float SHAKE_START = 0.1f;
constexpr float SHAKE_END = 0.2f;
constexpr float IMPACT_DELAY = 0.2f;
constexpr float IMPACT_SECONDS = 0.3f;
// The break animation plays out before the pieces go.
constexpr float DESTROY_DELAY = 0.5f;
}  // namespace

void DamageAbleObjects::Describe(engine::TypeBuilder<DamageAbleObjects>& t) {
    // Invoke starts ShakeObject, ResetShake and DestroyObject by these strings, so a renamed
    // method needs both places changed.
    t.Field("health", &DamageAbleObjects::health)
        .Field("shakeAmount", &DamageAbleObjects::shakeAmount)
        .Field("chest", &DamageAbleObjects::chest)
        .Method("TakeDamage", &DamageAbleObjects::TakeDamage)
        .Method("PlayOnImpact", &DamageAbleObjects::PlayOnImpact)
        .Method("ShakeObject", &DamageAbleObjects::ShakeObject)
        .Method("ResetShake", &DamageAbleObjects::ResetShake)
        .Method("DestroyObject", &DamageAbleObjects::DestroyObject);
}

void DamageAbleObjects::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    _audio = gameObject().GetComponent<engine::AudioSource>();
    // The level's game controller fills this shared record from its own values.
    if (auto model = Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()) _hitEffect = model->hitEffect;
    const engine::Vector3 at = transform().position();
    // Rest position for every shake; an object moved after Start would be pulled back here by the
    // next one.
    startPos = {at.x, at.y};
}

void DamageAbleObjects::TakeDamage() {
    if (finished) return;
    --health;
    if (_audio && _audio->clip) _audio->PlayOneShot(_audio->clip);
    // With the default health of 3, two strikes end here and the third finishes the object. For a
    // strike at 0 s, the shake runs from 0.1 to 0.2 s and the hit effect shows from 0.2 to 0.5 s.
    if (health > 0) {
        Invoke("ShakeObject", SHAKE_START);
        Utility::Invoke(*this, [this] { PlayOnImpact(); }, IMPACT_DELAY);
        Invoke("ResetShake", SHAKE_END);
        return;
    }
    finished = true;
    // Further strikes no longer find it.
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
    if (!chest) {
        if (anim) anim->Play(BreakableAnim::States::Break);
        isLooted = true;
        // The delay also leaves Update time to drop the loot before the object goes.
        Invoke("DestroyObject", DESTROY_DELAY);
        return;
    }
    if (isLooted) return;
    if (anim) {
        anim->SetTrigger(BreakableAnim::Params::Open);
        anim->SetBool(BreakableAnim::Params::Opened, true);
    }
    isLooted = true;
}

void DamageAbleObjects::Update() {
    if (isShaking) {
        const engine::Vector2 p = random().insideUnitCircle();
        // Offset from the rest position, not the current one, so the jitter cannot add up to a
        // drift. At a shakeAmount of 0.1 it stays within 0.1 units.
        transform().SetPosition({startPos.x + p.x * shakeAmount, startPos.y + p.y * shakeAmount, 0});
    }
    if (isLooted) {
        if (auto* loot = gameObject().GetComponent<LootBoxSystem>()) loot->Spawnner();
        // Cleared even when no LootBoxSystem is present, so the lookup happens once per break.
        isLooted = false;
    }
}

void DamageAbleObjects::PlayOnImpact() {
    if (!_hitEffect) return;
    engine::Random& dice = random();
    const engine::Vector3 at = transform().position() + engine::Vector3(dice.Range(-0.1f, 0.1f), dice.Range(-0.2f, 0.2f), 0);
    engine().Destroy(engine().Instantiate(*_hitEffect, at, engine::Quaternion::identity()), IMPACT_SECONDS);
}

void DamageAbleObjects::ShakeObject() { isShaking = true; }

void DamageAbleObjects::ResetShake() {
    isShaking = false;
    transform().SetPosition({startPos.x, startPos.y, 0});
}

void DamageAbleObjects::DestroyObject() {
    SetEnabled(false);
    engine().Destroy(gameObject());
}
