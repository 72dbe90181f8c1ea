// A damage area: hurts the player every half second while the player stays inside its trigger.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class TrapSystem : public engine::Behaviour {
public:
    int dealDamage = 10;

    static void Describe(engine::TypeBuilder<TrapSystem>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Update() override;

    bool isPlayerInRange() const { return playerInRange; }

private:
    bool playerInRange = false;
    engine::Ref<engine::Collider2D> player;
    float nextAttackTime = 0;
};
