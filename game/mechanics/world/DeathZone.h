// DeathZone and VictoryZone: trigger areas that tell the event queue when the player walks in.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

namespace Platformer::Mechanics {

/// A pit or a hazard that kills the player on entry.
class DeathZone : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

/// The end of a level: the player freezes in its victory pose.
class VictoryZone : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Platformer::Mechanics
