/*
 * Reduces a scene's tile maps to one world rectangle and the height of its lowest solid row. A map
 * with a positive size widens the rectangle, while only one whose object also carries a
 * TilemapCollider2D can lower the ground. The found and hasGround flags tell whether the corners
 * and the ground height hold real values yet, so the first map seeds them instead of being merged
 * with the defaults.
 */
#include "app/common/LevelMapArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

namespace app {

// Rounded, since a float difference can land just under a whole number and a bare cast would lose
// a tile.
int LevelMapArea::widthInTiles() const { return static_cast<int>(std::lround(max.x - min.x)); }
int LevelMapArea::heightInTiles() const { return static_cast<int>(std::lround(max.y - min.y)); }

LevelMapArea FindLevelMapArea(const engine::Scene& scene) {
    LevelMapArea area;
    for (const engine::Tilemap* map : scene.FindObjectsOfType<engine::Tilemap>()) {
        if (map->width <= 0 || map->height <= 0) continue;
        const engine::Vector2 topLeft = map->topLeft();
        const engine::Vector2 lo{topLeft.x, topLeft.y - static_cast<float>(map->height)};
        const engine::Vector2 hi{topLeft.x + static_cast<float>(map->width), topLeft.y};
        area.min = area.found ? engine::Vector2{std::min(area.min.x, lo.x), std::min(area.min.y, lo.y)} : lo;
        area.max = area.found ? engine::Vector2{std::max(area.max.x, hi.x), std::max(area.max.y, hi.y)} : hi;
        area.found = true;
        // Solid layers are the ones given a collider; the lowest filled row is the lowest ground.
        if (!map->gameObject().GetComponent<engine::TilemapCollider2D>()) continue;
        for (int row = map->height - 1; row >= 0; --row) {
            bool filled = false;
            for (int column = 0; column < map->width && !filled; ++column) filled = map->GetTile(column, row) != 0;
            if (!filled) continue;
            // Rows count downward from the top edge: row 9 under a top of y = 10 has its bottom at
            // 10 - 9 - 1 = 0.
            const float bottom = topLeft.y - static_cast<float>(row) - 1;
            area.lowestGround = area.hasGround ? std::min(area.lowestGround, bottom) : bottom;
            area.hasGround = true;
            break;
        }
    }
    return area;
}

}  // namespace app
