// Health: whole hit points; reaching zero is announced through the event queue.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Platformer::Mechanics {

class Health : public engine::Behaviour {
public:
    int maxHP = 1;
    int currentHP = 0;

    static void Describe(engine::TypeBuilder<Health>& t);

    void Awake() override;
    bool IsAlive() const { return currentHP > 0; }
    void Increment();
    /// One point less; at zero (also when already there) a HealthIsZero event follows.
    void Decrement();
    /// Down to zero, with one HealthIsZero.
    void Die();
};

}  // namespace Platformer::Mechanics
