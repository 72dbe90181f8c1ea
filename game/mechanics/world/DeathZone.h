// DeathZone: a pit or hazard trigger that tells the event queue when the player falls in.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

namespace Platformer::Mechanics {

class DeathZone : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Platformer::Mechanics
