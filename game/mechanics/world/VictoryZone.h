// VictoryZone: the end of a level; when the player walks in, the event queue freezes it in its
// victory pose.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

namespace Platformer::Mechanics {

class VictoryZone : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Platformer::Mechanics
