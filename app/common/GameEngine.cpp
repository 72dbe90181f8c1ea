#include "app/common/GameEngine.h"

#include "engine/render/Renderer.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UiModule.h"
#include "engine/video/VideoModule.h"
#include "game/GameTypes.h"

namespace app {

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options) {
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine->AddModule<engine::Animation>(*engine);
    // Silent until the game opens the sound device; headless runs stay silent.
    engine->AddModule<engine::Audio>(*engine);
    Platformer::InstallGame(*engine);
    // Headless until a window or an offscreen device is given to it.
    engine->AddModule<engine::Renderer>(*engine);
    // Headless it still routes pointers (input scripts tap buttons); the window gives it a device to draw on.
    // Videos draw before the user interface, so menus can sit on top of them.
    engine->AddModule<engine::VideoModule>(*engine);
    engine->AddModule<engine::UiModule>(*engine);
    return engine;
}

}  // namespace app
