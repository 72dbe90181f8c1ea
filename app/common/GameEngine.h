// Makes an engine ready to run the game's scenes: engine and game types, tags, the event queue's clock.
#pragma once

#include <memory>

#include "engine/runtime/Engine.h"

namespace app {

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options = {});

/// The scene the game opens with.
inline constexpr const char* FIRST_SCENE = "MainMenuScene";

}  // namespace app
