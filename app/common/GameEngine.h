// Makes an engine ready to run the game's scenes: engine and game types, tags, the event queue's clock.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/runtime/Engine.h"

namespace app {

std::unique_ptr<engine::Engine> MakeGameEngine(engine::EngineOptions options = {});

/// The scene the game opens with.
inline constexpr const char* FIRST_SCENE = "MainMenuScene";

/// The log lines a running game keeps in memory (it writes each one out as well).
inline constexpr size_t GAME_LOG_LINES = 10000;

}  // namespace app
