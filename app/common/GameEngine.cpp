#include "app/common/GameEngine.h"

#include "engine/ui/UiModule.h"
#include "engine/video/VideoModule.h"
#include "game/GameTypes.h"

namespace app {

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options) {
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    Platformer::InstallGame(*engine);
    // Headless it still routes pointers (input scripts tap buttons); the window gives it a device to draw on.
    // Videos draw before the user interface, so menus can sit on top of them.
    engine->AddModule<engine::VideoModule>(*engine);
    engine->AddModule<engine::UiModule>(*engine);
    return engine;
}

}  // namespace app
