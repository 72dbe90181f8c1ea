/*
 * Start finds the particle system and subscribes to the landing and enemy death events, whose
 * handlers both go through PlayParticles. The two switches are read only there, so changing one
 * later neither adds nor removes a handler.
 */
#include "game/view/EmitParticlesOnLand.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/gameplay/EnemyEvents.h"
#include "game/core/gameplay/PlayerEvents.h"

void EmitParticlesOnLand::Describe(engine::TypeBuilder<EmitParticlesOnLand>& t) {
    t.Field("emitOnLand", &EmitParticlesOnLand::emitOnLand).Field("emitOnEnemyDeath", &EmitParticlesOnLand::emitOnEnemyDeath);
}

void EmitParticlesOnLand::Start() {
    p = gameObject().GetComponent<engine::ParticleSystem>();
    // Tied to this behaviour: once it is destroyed (its scene left) the handler is dropped, never called.
    using namespace Platformer::Gameplay;
    if (emitOnLand) PlayerLanded::OnExecute.Add(*this, [this](PlayerLanded&) { PlayParticles(); });
    if (emitOnEnemyDeath) EnemyDeath::OnExecute.Add(*this, [this](EnemyDeath&) { PlayParticles(); });
}

void EmitParticlesOnLand::PlayParticles() {
    // An object without a particle system still subscribes, and its handlers then do nothing.
    if (p) p->Play();
}
