// LevelMapArea: where a level's tile map lies in the world (the union of its tile layers) and how
// low its solid ground reaches. The level overview draws that area; the level checks compare the
// camera's bounds and the death zones with it.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

struct LevelMapArea {
    /// False for a scene without tile layers.
    bool found = false;
    /// World units: the bottom-left and top-right corners of the map.
    engine::Vector2 min, max;
    /// False when no tile layer is solid.
    bool hasGround = false;
    /// The bottom edge of the lowest solid cell.
    float lowestGround = 0;

    int widthInTiles() const;
    int heightInTiles() const;
};

/// The map area of the scene's active tile layers.
LevelMapArea FindLevelMapArea(const engine::Scene& scene);

}  // namespace app
