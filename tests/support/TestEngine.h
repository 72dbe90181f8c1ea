// A headless game engine for tests: fixture assets, a quiet log kept in memory, an in-memory store,
// and the event queue emptied so nothing leaks between tests.
#pragma once

#include <memory>
#include <string>

#include "app/common/GameEngine.h"
#include "game/core/Simulation.h"

namespace testing_support {

inline std::string FixtureAssets() { return std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/assets"; }

inline std::unique_ptr<engine::Engine> MakeTestEngine(std::string assetRoot = FixtureAssets(), std::string settings = ":memory:") {
    engine::EngineOptions options;
    options.assetRoot = std::move(assetRoot);
    options.echoLog = false;
    options.settingsPath = std::move(settings);
    Platformer::Core::Simulation::Clear();
    return app::MakeGameEngine(options);
}

constexpr float FRAME = 1.0f / 60.0f;

}  // namespace testing_support
