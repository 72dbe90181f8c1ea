// frostbound: the game in a window. Opens the first scene and runs the frame loop at the display's
// pace: events through one hub, the engine fed the measured frame time, the frame drawn and shown.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/common/GameEngine.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Renderer.h"

namespace {

// Keyboard controls by scancode, so every keyboard layout plays the same.
void ApplyKey(engine::Input& input, SDL_Scancode key, bool down) {
    using engine::Control;
    auto set = [&](Control c) { down ? input.Press(c) : input.Release(c); };
    switch (key) {
        case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: set(Control::LEFT); break;
        case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: set(Control::RIGHT); break;
        case SDL_SCANCODE_SPACE: case SDL_SCANCODE_W: case SDL_SCANCODE_UP: set(Control::JUMP); break;
        case SDL_SCANCODE_J: set(Control::ATTACK); break;
        case SDL_SCANCODE_K: set(Control::CAST); break;
        case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: set(Control::DROP); break;
        case SDL_SCANCODE_ESCAPE: set(Control::MENU); break;
        default: break;
    }
}

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace
#include "engine/audio/Audio.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SdlInput.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "frostbound: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    auto window = engine::SdlWindow::Open("Frostbound", 1280, 720, error);
    auto device = window ? engine::SdlRenderDevice::ForWindow(window->sdlWindow(), true, error) : nullptr;
    if (!device) {
        std::fprintf(stderr, "frostbound: %s\n", error.c_str());
        window.reset();
        SDL_Quit();
        return 1;
    }
    const bool vsync = device->vsync();

    auto engine = app::MakeGameEngine();
    engine->GetModule<engine::Renderer>()->SetDevice(std::move(device));

    engine::SdlEventHub hub;
    window->Listen(hub);
    engine::Input& input = engine->input;
    hub.Listen([&input](const SDL_Event& e) {
        if ((e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_KEYUP)
            ApplyKey(input, e.key.keysym.scancode, e.type == SDL_KEYDOWN);
    });

    engine->GetModule<engine::Audio>()->OpenDevice();  // without a device the game plays silently
    engine::SdlEventHub events;
    engine->AddModule<engine::SdlInput>(engine->input).Attach(events);
    if (!engine->sceneManager.LoadSceneNow(app::FIRST_SCENE)) return 1;

    engine::FramePacer pacer(vsync ? window->refreshRate() : 0);
    const double period = 1.0 / window->refreshRate();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine->IsQuitRequested()) {
        if (hub.Pump()) engine->Quit();
        const Uint64 now = SDL_GetPerformanceCounter();
        engine->Frame(pacer.Next(Seconds(now - last)));
        if (events.Pump()) engine->Quit();
        Uint64 now = SDL_GetPerformanceCounter();
        engine->Frame(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;
        // Without vsync the loop would spin as fast as it can; wait out the rest of a display period.
        if (!vsync) {
            const double spent = Seconds(SDL_GetPerformanceCounter() - now);
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        }
    }
    engine.reset();
    window.reset();
    SDL_Quit();
    return 0;
}
