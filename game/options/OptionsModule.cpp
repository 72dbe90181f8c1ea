/*
 * Holds the current options and carries changes to the sound, the display and the store.
 * Construction loads them and applies the sound levels and stored key bindings. Set then compares
 * new choices with the current ones to decide what to apply, and saves. The display is reached
 * through a handler that may be set later, and that is called at once with the current options.
 */
#include "game/options/OptionsModule.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Engine.h"
#include "game/options/ControlBindings.h"

namespace Platformer::Options {

OptionsModule::OptionsModule(engine::Engine& engine) : engine(engine) {
    options = GameOptions::Load(engine.options(), &engine.log);
    // Sound plays at the player's level; a switch that has muted it keeps it muted.
    if (engine::AudioListener::volume != 0) engine::AudioListener::volume = options.masterVolume;
    ApplySound();
    ApplyStoredBindings(engine.input, engine.options(), &engine.log);
}

bool OptionsModule::Set(const GameOptions& chosen) {
    GameOptions next = chosen;
    // A size picked in the menu replaces the one the window was dragged to.
    const bool sameSize = next.windowWidth == options.windowWidth && next.windowHeight == options.windowHeight;
    // If the window was dragged to 1000x600 and the menu changes only the scale, the size is
    // cleared so that the scale takes effect. A caller that passes a different size along with the
    // scale keeps it.
    if (next.windowScale != options.windowScale && sameSize) next.windowWidth = next.windowHeight = 0;
    // These comparisons must precede the assignment to `options`, after which nothing would
    // differ.
    const bool displayChanged =
        next.fullscreen != options.fullscreen || next.windowScale != options.windowScale || next.vsync != options.vsync;
    const bool masterChanged = next.masterVolume != options.masterVolume;
    options = next;
    // A muted game stays muted; the new master level is the one the sound switch returns to.
    if (masterChanged && engine::AudioListener::volume != 0) engine::AudioListener::volume = options.masterVolume;
    ApplySound();
    if (displayChanged && display) display(options);
    return options.Save(engine.options());
}

bool OptionsModule::RememberWindow(bool fullscreen, int width, int height, int x, int y) {
    GameOptions next = options;
    next.fullscreen = fullscreen;
    // In fullscreen only the flag is taken, so the last windowed size and place are kept for the
    // return.
    if (!fullscreen) {
        next.windowWidth = width;
        next.windowHeight = height;
        next.windowX = x;
        next.windowY = y;
    }
    // Unchanged values skip the write. Unlike Set, this does not call the display handler.
    if (next == options) return true;
    options = next;
    return options.Save(engine.options());
}

void OptionsModule::SetDisplayHandler(std::function<void(const GameOptions&)> handler) {
    display = std::move(handler);
    if (display) display(options);
}

bool OptionsModule::ScreenJoltOn(const engine::Engine& engine) {
    const auto* module = engine.GetModule<OptionsModule>();
    // Without the module the jolt counts as on, matching the option's default; Rumble treats
    // vibration the same way.
    return !module || module->current().screenJolt;
}

void OptionsModule::Rumble(engine::Engine& engine, float strength, float seconds) {
    const auto* module = engine.GetModule<OptionsModule>();
    if (!module || module->current().vibration) engine.input.Rumble(strength, seconds);
}

void OptionsModule::ApplySound() {
    // Set even while the game is muted, whereas the live volume is left to the callers, which
    // change it only when it is not 0.
    engine::AudioListener::unmutedVolume = options.masterVolume;
    if (auto* audio = engine.GetModule<engine::Audio>()) {
        audio->musicVolume = options.musicVolume;
        audio->effectsVolume = options.effectsVolume;
    }
}

}  // namespace Platformer::Options
