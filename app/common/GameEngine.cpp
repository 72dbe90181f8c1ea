#include "app/common/GameEngine.h"

#include "game/GameTypes.h"

namespace app {

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options) {
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    Platformer::InstallGame(*engine);
    return engine;
}

}  // namespace app
