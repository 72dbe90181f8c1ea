#include "game/core/gameplay/PlayerEvents.h"

#include "engine/core/Transform.h"
#include "engine/render/FollowCamera.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"

namespace Platformer::Gameplay {

using Core::CurrentPlayer;
using Core::Simulation;
using Mechanics::PlayerController;

// The events tell the player what happens through its own verbs; the camera and the queue are theirs.

void EnablePlayerInput::Execute() {
    if (PlayerController* player = CurrentPlayer()) player->controlEnabled = true;
}

void PlayerDeath::Execute() {
    PlayerController* player = CurrentPlayer();
    if (!player || player->CurrentHealth() > 0) return;
    player->ShowDeath();
    if (auto* camera = model->virtualCamera.get()) {
        camera->follow = nullptr;
        camera->lookAt = nullptr;
    }
    Simulation::Schedule<PlayerSpawn>(1);
}

void PlayerSpawn::Execute() {
    PlayerController* player = CurrentPlayer();
    if (!player) return;
    player->Revive();
    if (model->spawnPoint) player->Teleport(model->spawnPoint->position());
    if (auto* camera = model->virtualCamera.get()) {
        camera->follow = &player->transform();
        camera->lookAt = &player->transform();
    }
    Simulation::Schedule<EnablePlayerInput>(1);
}

void PlayerEnteredDeathZone::Execute() {
    // A pit kills a living player through its own operations: the step that reaches 0 schedules the
    // one death. A player already dead is on its way back, and a second death would respawn it twice.
    PlayerController* player = CurrentPlayer();
    if (player && player->IsAlive()) player->Die();
}

void PlayerEnteredVictoryZone::Execute() {
    if (PlayerController* player = CurrentPlayer()) player->Celebrate();
}

void PlayerJumped::Execute() {
    if (PlayerController* p = player.get()) p->PlaySound(p->jumpAudio);
}

}  // namespace Platformer::Gameplay
