#include "app/common/GameEngine.h"

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiModule.h"
#include "engine/video/VideoModule.h"
#include "game/GameTypes.h"

namespace app {

namespace {

// The renderer draws the world and presents the frame; videos and then the user interface draw over
// the world at window resolution, just before it presents.
void ConnectPresentation(engine::Engine& e) {
    auto* renderer = e.GetModule<engine::Renderer>();
    auto* video = e.GetModule<engine::VideoModule>();
    auto* ui = e.GetModule<engine::UiModule>();
    renderer->AddScreenSpacePass(0, [video](engine::RenderDevice& device, const engine::PixelViewport&) { video->Draw(device); });
    renderer->AddScreenSpacePass(1, [ui](engine::RenderDevice& device, const engine::PixelViewport&) { ui->Draw(device); });
    ui->SetOutputSource([renderer] { return &renderer->device(); });
    renderer->OnDeviceChanging([ui, video] {
        ui->ReleaseTextures();
        video->ReleaseTextures();
    });
    ui->SetSpriteLookup([renderer](const std::string& name, engine::UiSprite& out) {
        engine::SpriteHandle sprite = renderer->atlases().Find(name, "user interface");
        if (!sprite) return false;
        out.texture = sprite.texture;
        out.source = {static_cast<float>(sprite.sprite->x), static_cast<float>(sprite.sprite->y), static_cast<float>(sprite.sprite->w),
                      static_cast<float>(sprite.sprite->h)};
        return true;
    });
    // Enemy bars follow their owners: the camera's screen point, turned to the interface's y-down pixels.
    ui->SetWorldToScreen([&e, ui](engine::Vector3 world) {
        engine::Camera* camera = engine::Camera::main(e);
        if (!camera) return engine::Vector2(world.x, world.y);
        engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::Vector2(screen.x, ui->outputHeight() - screen.y);
    });
}

}  // namespace

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options) {
    auto engine = std::make_unique<engine::Engine>(std::move(options));
    engine->AddModule<engine::Animation>(*engine);
    // Silent until the game opens the sound device; headless runs stay silent.
    engine->AddModule<engine::Audio>(*engine);
    Platformer::InstallGame(*engine);
    // Headless until a window or an offscreen device is given to it.
    engine->AddModule<engine::Renderer>(*engine);
    // Pointers are routed headless too (input scripts tap buttons).
    engine->AddModule<engine::VideoModule>(*engine);
    engine->AddModule<engine::UiModule>(*engine);
    ConnectPresentation(*engine);
    return engine;
}

}  // namespace app
