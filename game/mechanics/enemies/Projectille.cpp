#include "game/mechanics/enemies/Projectille.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"

void Projectille::Describe(engine::TypeBuilder<Projectille>& t) {
    t.Field("type", &Projectille::type)
        .Field("flipped", &Projectille::flipped)
        .Field("attackRange", &Projectille::attackRange)
        .Field("castByPlayer", &Projectille::castByPlayer)
        .Field("enemyDamage", &Projectille::enemyDamage)
        .Field("playerMinDamage", &Projectille::playerMinDamage)
        .Field("playerMaxDamage", &Projectille::playerMaxDamage)
        .Field("enemyLayer", &Projectille::enemyLayer)
        .Field("playerLayer", &Projectille::playerLayer)
        .Field("levelLayer", &Projectille::levelLayer)
        .Field("projectileEffectHit", &Projectille::projectileEffectHit)
        .Field("impactAudio", &Projectille::impactAudio);
}

void Projectille::Awake() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    animator = gameObject().GetComponent<engine::Animator>();
}

void Projectille::Start() { StartRoutine(ExplodeAndDestroyObject(lifetime)); }

void Projectille::Update() {
    if (isMoving) {
        const float step = movementSpeed * time().deltaTime();
        engine::Vector3 position = transform().position();
        position.x += flipped ? -step : step;
        transform().SetPosition(position);
        if (flipped && spriteRenderer) spriteRenderer->flipX = true;
    }
    // Targets first: a missile touching a target and a wall in the same frame hurts the target.
    if (castByPlayer)
        DealDamage(enemyLayer, random().Range(playerMinDamage, playerMaxDamage + 1));
    else
        DealDamage(playerLayer, enemyDamage);
    DealDamage(levelLayer, 0);
}

void Projectille::DealDamage(engine::LayerMask layer, int damage) {
    const engine::Vector3 at = transform().position();
    if (engine::Physics2D::Of(*this).OverlapCircle({at.x, at.y}, HIT_RADIUS, found, layer) == 0 || !canDealDamage) return;
    PlayImpact();
    movementSpeed = 0;
    if (layer.value != levelLayer.value) {
        for (engine::Collider2D* collider : found) {
            if (!canDealDamage) break;
            engine::GameObject& target = collider->gameObject();
            if (castByPlayer) {
                if (auto* enemy = target.GetComponent<Platformer::Mechanics::SkeletonController>()) {
                    canDealDamage = false;
                    enemy->TakeDamage(damage, false);
                }
            } else if (auto* player = target.GetComponent<Platformer::Mechanics::PlayerController>()) {
                // Spent before the call: a player inside the invulnerable interval still stops it.
                canDealDamage = false;
                player->TakeDamage(damage);
            }
        }
    }
    BeginDestroy();
}

void Projectille::PlayImpact() {
    // The impact shows on every frame of contact; its sound once. Played at a point rather than on a
    // source of ours, so the missile's removal half a second later does not cut it short.
    if (impactAudio && !impactHeard) {
        impactHeard = true;
        engine::AudioSource::PlayClipAtPoint(engine(), impactAudio, transform().position());
    }
    if (projectileEffectHit) {
        if (auto* particles = projectileEffectHit->GetComponent<engine::ParticleSystem>()) particles->Play();
    } else if (animator) {
        animator->SetBool("explode", true);
    }
}

void Projectille::BeginDestroy() {
    // Each contact frame would start its own countdown; the first one decides, so one is enough.
    if (destroying) return;
    destroying = true;
    StartRoutine(DestroyObject());
}

engine::Routine Projectille::ExplodeAndDestroyObject(float delay) {
    co_await engine::WaitForSeconds{delay};
    isMoving = false;
    PlayImpact();
    BeginDestroy();
}

engine::Routine Projectille::DestroyObject() {
    co_await engine::WaitForSeconds{0.5f};
    engine().Destroy(gameObject());
}
