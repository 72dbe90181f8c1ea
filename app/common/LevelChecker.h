// The level checker: loads every scene and prefab of an asset folder in a fresh headless engine,
// runs each scene that loads cleanly for a while and reports everything wrong — every load error
// of a file (not only the first), warnings, and the objects a level needs but lacks.
#pragma once

#include <string>
#include <vector>

#include "app/common/LevelDesignChecks.h"

namespace app {

struct LevelProblem {
    std::string asset;  // "scenes/Cave.json", "prefabs/Coin.json"
    std::string message;
};

struct LevelCheckOptions {
    std::string assetRoot;
    int frames = 300;
    /// Scenes held to the design rules of a chain level (LevelDesignChecks.h).
    std::vector<std::string> designChecked = ChainLevels();
};

std::vector<LevelProblem> CheckLevels(const LevelCheckOptions& options);

}  // namespace app
