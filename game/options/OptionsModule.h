// OptionsModule: the options in force for this run. At start-up it reads them from the options store
// and applies them (sound levels, stored control bindings); the options menu changes them through it,
// and each change is saved at once. The window's options reach the platform layer through a callback
// the game's window sets; headless runs have none and ignore them.
#pragma once

#include <functional>

#include "engine/core/EngineModule.h"
#include "game/options/GameOptions.h"

namespace engine {
class Engine;
}

namespace Platformer::Options {

class OptionsModule : public engine::EngineModule {
public:
    explicit OptionsModule(engine::Engine& engine);

    const GameOptions& current() const { return options; }
    /// Applies and saves `next`; false when it could not be saved (it still applies for this run).
    bool Set(const GameOptions& next);

    /// Called with the options whenever fullscreen, window scale or vsync change (and once when set).
    void SetDisplayHandler(std::function<void(const GameOptions&)> handler);

    /// What the window is now, as the player left it (dragged, resized, F11): saved when it differs
    /// from what is stored, without going back to the window. The size and place are the windowed
    /// ones, so they are kept while fullscreen. False when it could not be saved.
    bool RememberWindow(bool fullscreen, int width, int height, int x, int y);

    /// Whether a camera jolt may move the camera; on when `engine` has no options module.
    static bool ScreenJoltOn(const engine::Engine& engine);
    /// A gamepad buzz for a blow, unless the player has turned vibration off.
    static void Rumble(engine::Engine& engine, float strength, float seconds);

private:
    void ApplySound();

    engine::Engine& engine;
    GameOptions options;
    std::function<void(const GameOptions&)> display;
};

}  // namespace Platformer::Options
