// presentfloor: the cost of presenting alone. A bare SDL2 program that draws a 320×180 picture
// (a cleared target and one moving square), scales it to a 1280×720 window and shows it at the
// display's pace, with the renderer the game asks for. scripts/perf runs it beside the game: what
// the game uses above this is the game's own cost.
// Usage: presentfloor [--seconds S]   (runs until closed, or S seconds)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int TARGET_WIDTH = 320, TARGET_HEIGHT = 180;

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

int main(int argc, char** argv) {
    double runFor = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            runFor = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: presentfloor [--seconds S]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "presentfloor: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("presentfloor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    // The same renderer the game asks for, falling back the same way.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1,
                                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                             SDL_RENDERER_PRESENTVSYNC)
                                    : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    SDL_Texture* target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                       TARGET_WIDTH, TARGET_HEIGHT)
                                   : nullptr;
    if (!target) {
        std::fprintf(stderr, "presentfloor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double period = 1.0 / hz;

    const Uint64 start = SDL_GetPerformanceCounter();
    long frames = 0;
    bool running = true;
    while (running) {
        const Uint64 now = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        if (runFor > 0 && Seconds(now - start) >= runFor) running = false;

        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        const int x = static_cast<int>(frames % (TARGET_WIDTH - 16));
        const SDL_Rect square{x, TARGET_HEIGHT / 2 - 8, 16, 16};
        SDL_SetRenderDrawColor(renderer, 220, 230, 255, 255);
        SDL_RenderFillRect(renderer, &square);
        SDL_SetRenderTarget(renderer, nullptr);

        // Scaled by a whole factor and letterboxed, as the game shows its world.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const int scale = std::max(1, std::min(w / TARGET_WIDTH, h / TARGET_HEIGHT));
        const SDL_Rect shown{(w - TARGET_WIDTH * scale) / 2, (h - TARGET_HEIGHT * scale) / 2, TARGET_WIDTH * scale,
                             TARGET_HEIGHT * scale};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, &shown);
        SDL_RenderPresent(renderer);
        ++frames;
        if (!vsync) {
            const double spent = Seconds(SDL_GetPerformanceCounter() - now);
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        }
    }
    const double seconds = Seconds(SDL_GetPerformanceCounter() - start);
    std::printf("presentfloor: renderer %s%s, %ld frames in %.2f s, %.1f fps\n", info.name, vsync ? " (vsync)" : "", frames,
                seconds, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
