// SdlWindow: the game's resizable desktop window. It listens to the event hub for its own keys:
// F11 and Alt+Enter switch between a window and borderless fullscreen on the current display.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/SdlEventHub.h"

namespace engine {

class SdlWindow {
public:
    /// Opens a resizable window of `width`×`height` pixels; null with `error` set when it cannot.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Handles the window's keys from `hub` (the window must outlive the hub's pumping).
    void Listen(SdlEventHub& hub);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const;
    /// Sizes the window (when not fullscreen) to `width`×`height`, kept inside its display's usable area.
    void SetSize(int width, int height);
    /// The window's size and its top left on the desktop, in the system's window coordinates.
    void Size(int& width, int& height) const;
    void Position(int& x, int& y) const;
    bool maximized() const;
    /// Puts the window's top left at (`x`, `y`) when its middle would be on a connected display;
    /// false (and the window left where it is) when that display is gone.
    bool MoveTo(int x, int y);
    /// True for the window events that change its size, place or fullscreen state.
    static bool IsPlacementChange(const SDL_Event& event);

    /// The refresh rate of the window's display in Hz (60 when the system does not say).
    int refreshRate() const;
    SDL_Window* sdlWindow() const { return window; }

    /// True for the key presses that toggle fullscreen.
    static bool IsFullscreenToggle(const SDL_Event& event);

private:
    explicit SdlWindow(SDL_Window* window) : window(window) {}
    SDL_Window* window;
};

}  // namespace engine
