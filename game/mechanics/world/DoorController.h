// DoorController: a door that opens and closes by animation and by switching the box collider that
// blocks the way. Levers work it, and the boss's death opens the level's door.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/mechanics/world/LeverDoorAnim.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class DoorController : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DoorController>& t);

    void Start() override;
    void OpenDoor();
    void CloseDoor();
    bool isOpen() const;

private:
    /// Takes the parts on first use too: a door may be opened before its first frame.
    void TakeParts();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    /// Its sound, played each time it moves; optional.
    engine::Ref<engine::AudioSource> audioSource;
    bool partsTaken = false;
    const std::string _openDoor{LeverDoorAnim::States::Open_door};
    const std::string _closeDoor{LeverDoorAnim::States::Close_door};
};
