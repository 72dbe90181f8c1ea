// frostbound: the game in a window. Opens the first scene and runs the frame loop at the display's pace.
#include <SDL.h>

#include <cstdio>

#include "app/common/GameEngine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SdlInput.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "frostbound: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Frostbound", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "frostbound: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    auto engine = app::MakeGameEngine();
    engine->GetModule<engine::Audio>()->OpenDevice();  // without a device the game plays silently
    engine::SdlEventHub events;
    engine->AddModule<engine::SdlInput>(engine->input).Attach(events);
    if (!engine->sceneManager.LoadSceneNow(app::FIRST_SCENE)) return 1;

    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine->IsQuitRequested()) {
        if (events.Pump()) engine->Quit();
        Uint64 now = SDL_GetPerformanceCounter();
        engine->Frame(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;
        SDL_SetRenderDrawColor(renderer, 24, 32, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    engine.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
