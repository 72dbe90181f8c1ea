// Ties the event queue to one running engine's game time, chance and log for as long as the engine
// lives, so the queue never reads the clock of an engine that is gone.
#pragma once

#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
}

namespace Platformer::Core {

class SimulationBinding : public engine::EngineModule {
public:
    explicit SimulationBinding(engine::Engine& engine);
    ~SimulationBinding() override;

private:
    engine::Engine& engine;
};

}  // namespace Platformer::Core
