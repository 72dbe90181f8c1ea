/*
 * Wraps one SDL window that the object owns from Open until its destructor. Fullscreen state,
 * size, position and refresh rate are asked of SDL on each call and never cached, so changes made
 * by the user or the system are seen too. Key events reach ToggleFullscreen through the handler
 * that Listen registers, and SetFullscreen goes through the same toggle.
 */
#include "engine/platform/SdlWindow.h"

#include <algorithm>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!w) {
        error = std::string("render: cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Small windows still show the whole picture.
    SDL_SetWindowMinimumSize(w, 320, 180);
    // The constructor is private, so std::make_unique could not call it. Only a non-null window
    // gets here, which is why the other methods use the pointer without checking it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(w));
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window); }

bool SdlWindow::IsFullscreenToggle(const SDL_Event& e) {
    // Key repeats are ignored, otherwise holding the key down would flip the window back and
    // forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode key = e.key.keysym.scancode;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER));
}

void SdlWindow::Listen(SdlEventHub& hub) {
    // The handler captures `this`, so it must not run once the window is destroyed.
    hub.Listen([this](const SDL_Event& e) {
        if (IsFullscreenToggle(e)) ToggleFullscreen();
    });
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
    // Borderless fullscreen keeps the desktop's mode, so switching is instant and never blanks the screen.
    SDL_SetWindowFullscreen(window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetFullscreen(bool on) {
    // Toggling only on a difference makes repeated calls with the same value harmless.
    if (on != fullscreen()) ToggleFullscreen();
}

void SdlWindow::SetSize(int width, int height) {
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    // When the display or its usable area cannot be read, the size asked for is used unchanged.
    // Otherwise each side is cut separately: 1920x1080 on a usable area of 1920x1040 becomes
    // 1920x1040, so the aspect ratio can change.
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    SDL_SetWindowSize(window, width, height);
    // Centring again keeps a window that grew from hanging off an edge. An unknown display is
    // negative, so it is raised to 0, the first display.
    if (!fullscreen()) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(display, 0)),
                                             SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(display, 0)));
}

void SdlWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window, &width, &height); }

void SdlWindow::Position(int& x, int& y) const { SDL_GetWindowPosition(window, &x, &y); }

bool SdlWindow::maximized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0; }

bool SdlWindow::MoveTo(int x, int y) {
    int w = 0, h = 0;
    Size(w, h);
    // Testing the middle accepts a window that hangs partly off screen: 640x360 at (-100, 50) has
    // its middle at (220, 230), which is on a display spanning (0, 0) to (1920, 1080).
    const SDL_Point middle{x + w / 2, y + h / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
            SDL_SetWindowPosition(window, x, y);
            return true;
        }
    }
    return false;
}

bool SdlWindow::IsPlacementChange(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so calls to
        // SetSize are reported as well.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL gives a rate of 0 when it is unspecified, so only a positive one is returned and callers
    // can divide by the result.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

}  // namespace engine
