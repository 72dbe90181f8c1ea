#include "game/core/gameplay/PlayerEvents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Gameplay {

using Core::Simulation;
using Mechanics::PlayerController;

namespace {

// Every step below skips what the level left out (no animator, no camera, no clip).
void PlayOnce(PlayerController& player, const engine::AudioClipPtr& clip) {
    if (player.audioSource && clip) player.audioSource->PlayOneShot(clip);
}

}  // namespace

void EnablePlayerInput::Execute() {
    if (PlayerController* player = model->player.get()) player->controlEnabled = true;
}

void PlayerDeath::Execute() {
    PlayerController* player = model->player.get();
    if (!player || player->CurrentHealth() > 0) return;
    if (player->animator) {
        player->animator->SetFloat("Speed", 0);
        player->animator->SetBool("Jumping", false);
    }
    if (auto* movement = player->characterController2D.get()) {
        movement->Flip(false);
        if (movement->m_Rigidbody2D) movement->m_Rigidbody2D->SetVelocity({0, 0});
    }
    if (auto* camera = model->virtualCamera.get()) {
        camera->follow = nullptr;
        camera->lookAt = nullptr;
    }
    player->controlEnabled = false;
    PlayOnce(*player, player->hurthAudio);
    if (player->animator) {
        player->animator->SetTrigger("hurt");
        player->animator->SetBool("dead", true);
    }
    Simulation::Schedule<PlayerSpawn>(1);
}

void PlayerSpawn::Execute() {
    PlayerController* player = model->player.get();
    if (!player) return;
    if (player->collider2d) player->collider2d->SetEnabled(true);
    player->controlEnabled = false;
    PlayOnce(*player, player->respawnAudio);
    if (player->characterController2D && model->spawnPoint)
        player->characterController2D->Teleport(model->spawnPoint->position());
    if (player->animator) player->animator->SetBool("dead", false);
    if (auto* camera = model->virtualCamera.get()) {
        camera->follow = &player->transform();
        camera->lookAt = &player->transform();
    }
    player->SetCurrentHealth(player->maxHealth);
    player->SetCurrentMana(player->maxMana);
    Simulation::Schedule<EnablePlayerInput>(1);
}

void PlayerEnteredDeathZone::Execute() {
    // A pit kills a living player through its own operations: the step that reaches 0 schedules the
    // one death. A player already dead is on its way back, and a second death would respawn it twice.
    PlayerController* player = model->player.get();
    if (player && player->IsAlive()) player->Die();
}

void PlayerEnteredVictoryZone::Execute() {
    PlayerController* player = model->player.get();
    if (!player) return;
    if (player->animator) player->animator->SetTrigger("victory");
    player->controlEnabled = false;
}

void PlayerJumped::Execute() {
    if (PlayerController* p = player.get()) PlayOnce(*p, p->jumpAudio);
}

}  // namespace Platformer::Gameplay
