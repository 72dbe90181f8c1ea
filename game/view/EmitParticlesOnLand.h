// EmitParticlesOnLand: plays the particle system on its own object after every landing of the
// player and every death of a patrol creature (each can be switched off). The events' subscriber
// lists outlive scenes, so its handlers go with the object.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class EmitParticlesOnLand : public engine::Behaviour {
public:
    bool emitOnLand = true;
    /// Note: any creature's death plays it, not only a nearby one; one emitter per level is enough.
    bool emitOnEnemyDeath = true;
    engine::Ref<engine::ParticleSystem> p;

    static void Describe(engine::TypeBuilder<EmitParticlesOnLand>& t);

    void Start() override;

private:
    void PlayParticles();
};
