/*
 * Hands the engine's clock, chance and log to Simulation on construction and withdraws them on
 * destruction.
 */
#include "game/core/SimulationBinding.h"

#include "engine/runtime/Engine.h"
#include "game/core/Simulation.h"

namespace Platformer::Core {

SimulationBinding::SimulationBinding(engine::Engine& engine) : engine(engine) {
    Simulation::Bind(&engine.time, &engine.random, &engine.log);
}

SimulationBinding::~SimulationBinding() {
    // If another engine has bound itself since, its binding must survive the end of this one.
    if (Simulation::IsBoundTo(&engine.time)) Simulation::Bind(nullptr, nullptr, nullptr);
}

void SimulationBinding::SceneUnloading(engine::Scene& /*scene*/) {
    if (Simulation::IsBoundTo(&engine.time)) Simulation::ResetModels();
}

}  // namespace Platformer::Core
