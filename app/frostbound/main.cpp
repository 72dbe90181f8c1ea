// frostbound: the game in a window. Opens the first scene and runs the frame loop at the display's pace.
#include <SDL.h>

#include <cstdio>

#include "app/common/GameEngine.h"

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

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
    if (!engine->sceneManager.LoadSceneNow(app::FIRST_SCENE)) return 1;

    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine->IsQuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) engine->Quit();
            if ((event.type == SDL_KEYDOWN && !event.key.repeat) || event.type == SDL_KEYUP)
                ApplyKey(engine->input, event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        }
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
