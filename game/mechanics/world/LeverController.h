// LeverController: a lever the player's sword strikes. The first strike switches it on and opens its
// door, optionally showing the door open with a camera pan while the player stands frozen; a lever
// that is not `onlyOn` switches off and closes the door on the next strike.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class FollowCamera;
template <class T>
class TypeBuilder;
}  // namespace engine

class DoorController;

class LeverController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    /// The door this lever works; it carries a DoorController.
    engine::Ref<engine::GameObject> actionDoor;
    const std::string SWITCH_ON;
    const std::string SWITCH_OFF;
    /// The level's follow camera; without one the pan only freezes the player around the opening.
    engine::Ref<engine::FollowCamera> cam;
    bool followActionObject = false;
    bool isOn = false;
    bool onlyOn = true;
    /// The on-screen controls, hidden during the pan.
    engine::Ref<engine::GameObject> uiPlayerCanvas;

    LeverController();
    static void Describe(engine::TypeBuilder<LeverController>& t);

    void Start() override;
    /// One strike of the player's sword.
    void StartDoorAction();
    /// The camera pan: 0.5 s, the player frozen and the camera on the door, the door opens 1 s
    /// later, 2 s on the camera comes back, and 0.3 s after that the player moves again. The lever
    /// is on only at its end, so a strike within its first 0.5 s starts a second one alongside.
    engine::Routine FollowObject(engine::Ref<DoorController> door);

private:
    void Play(const std::string& state);

    engine::Ref<engine::AudioSource> audioSource;
};
