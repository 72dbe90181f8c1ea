/*
 * Turns a strike on the lever into an animation, a sound and a call on the door's DoorController.
 * StartDoorAction chooses by isOn: an off lever opens the door, either within the call or through
 * the FollowObject routine, and an on lever closes it. Play runs before the door is touched, so
 * the lever answers the strike even when the opening is delayed.
 */
#include "game/mechanics/world/LeverController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/FollowCamera.h"
#include "game/core/CurrentPlayer.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/LeverDoorAnim.h"

LeverController::LeverController()
    : SWITCH_ON(LeverDoorAnim::States::Switch_on), SWITCH_OFF(LeverDoorAnim::States::Switch_off) {}

void LeverController::Describe(engine::TypeBuilder<LeverController>& t) {
    t.Field("actionDoor", &LeverController::actionDoor)
        .Field("cam", &LeverController::cam)
        .Field("followActionObject", &LeverController::followActionObject)
        .Field("onlyOn", &LeverController::onlyOn)
        .Field("uiPlayerCanvas", &LeverController::uiPlayerCanvas)
        .Method("StartDoorAction", &LeverController::StartDoorAction);
}

void LeverController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void LeverController::StartDoorAction() {
    // A lever with no door, or whose door object has no DoorController, ignores the strike: no
    // animation, no sound, and isOn keeps its value.
    if (!actionDoor) return;
    DoorController* door = actionDoor->GetComponent<DoorController>();
    if (!door) return;
    if (!isOn) {
        Play(SWITCH_ON);
        if (followActionObject) {
            StartRoutine(FollowObject(door));
            return;
        }
        door->OpenDoor();
        isOn = true;
    } else if (!onlyOn) {
        // With onlyOn set, a strike on a lever that is already on reaches neither branch, so it
        // makes no sound either.
        Play(SWITCH_OFF);
        door->CloseDoor();
        isOn = false;
    }
}

// The waits add up to 3.8 s (0.5 + 1 + 2 + 0.3), so each reference is tested again where it is
// used instead of once at the top.
engine::Routine LeverController::FollowObject(engine::Ref<DoorController> door) {
    engine::Ref<Platformer::Mechanics::PlayerController> player = Platformer::Core::CurrentPlayer();
    co_await engine::WaitForSeconds{0.5f};
    if (player) player->TurnOffController();
    if (uiPlayerCanvas) uiPlayerCanvas->SetActive(false);
    if (cam && actionDoor) cam->follow = &actionDoor->transform();
    co_await engine::WaitForSeconds{1.0f};
    if (door) door->OpenDoor();
    co_await engine::WaitForSeconds{2.0f};
    if (cam && player) cam->follow = &player->transform();
    co_await engine::WaitForSeconds{0.3f};
    if (player) player->TurnOnController();
    if (uiPlayerCanvas) uiPlayerCanvas->SetActive(true);
    isOn = true;
}

// Each part is optional: a lever without an Animator still sounds, and one without an AudioSource
// still moves.
void LeverController::Play(const std::string& state) {
    if (animator) animator->Play(state);
    if (audioSource) audioSource->Play();
}
