// SdlEventHub: the one place SDL's event queue is drained each frame (by the game's main loop),
// handing every event to the listeners that care: input devices, the window, the user interface.
#pragma once

#include <SDL_events.h>

#include <functional>
#include <vector>

namespace engine {

class SdlEventHub {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    /// Listeners are called in the order they were added.
    void Listen(Listener listener) { listeners.push_back(std::move(listener)); }

    /// Drains SDL's queue; true when the user asked to quit.
    bool Pump() {
        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            for (const Listener& l : listeners) l(event);
        }
        return quit;
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine
