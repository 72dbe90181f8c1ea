/*
 * Runs a table of hand-made key events through SdlWindow::IsFullscreenToggle, which needs no
 * window to answer.
 */
#include <gtest/gtest.h>

#include "engine/platform/SdlWindow.h"

using engine::SdlWindow;

TEST(SdlWindow, F11AndAltEnterToggleFullscreen) {
    struct Case {
        Uint32 type;
        SDL_Scancode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    // One press must toggle once, so the repeats of a held key and its release are refused. Enter
    // counts on the main block and on the keypad, but it needs Alt.
    for (auto c : {Case{SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 0, true}, Case{SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 1, false},
                   Case{SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE, 0, false}, Case{SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
                   Case{SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT, 0, true}, Case{SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_LALT, 0, true},
                   Case{SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 0, false}, Case{SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_LALT, 0, false}}) {
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.scancode = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        // A Uint8 would be printed as a character, hence the int().
        EXPECT_EQ(SdlWindow::IsFullscreenToggle(e), c.toggles) << c.type << " " << c.key << " " << c.mod << " " << int(c.repeat);
    }
}
