// Ties the event queue to one running engine's game time, chance and log for as long as the engine
// lives, so the queue never reads the clock of an engine that is gone. Each scene torn down puts the
// shared models back to their defaults, so the next level starts from them (its game controller
// then gives them the level's values); queued events stay, they run on in the next scene.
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

    void SceneUnloading(engine::Scene& scene) override;

private:
    engine::Engine& engine;
};

}  // namespace Platformer::Core
