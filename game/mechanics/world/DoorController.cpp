/*
 * Opens and closes a door by switching its box collider along with the animation and sound. The
 * collider doubles as the door's state, so no separate flag has to be kept in step.
 */
#include "game/mechanics/world/DoorController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"

void DoorController::Describe(engine::TypeBuilder<DoorController>& t) {
    t.Method("OpenDoor", &DoorController::OpenDoor).Method("CloseDoor", &DoorController::CloseDoor);
}

void DoorController::Start() { TakeParts(); }

void DoorController::TakeParts() {
    // Lets OpenDoor or CloseDoor run before Start; components are searched for once, even if some
    // are absent.
    if (partsTaken) return;
    partsTaken = true;
    animator = gameObject().GetComponent<engine::Animator>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void DoorController::OpenDoor() {
    TakeParts();
    if (animator) animator->Play(_openDoor);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (audioSource) audioSource->Play();
}

void DoorController::CloseDoor() {
    TakeParts();
    if (animator) animator->Play(_closeDoor);
    if (boxCollider) boxCollider->SetEnabled(true);
    if (audioSource) audioSource->Play();
}

// False as well while no collider has been found.
bool DoorController::isOpen() const { return boxCollider && !boxCollider->enabled(); }
