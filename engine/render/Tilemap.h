// Tilemap: one tile layer, a grid of tile ids drawn from a tileset of sprite names, a unit a cell.
// Row 0 is the top: cell (c, r) covers x in [c, c+1], y in [-r-1, -r] from the grid's top-left
// corner (position + origin). Its colour tints every tile; secret areas fade it at run time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AtlasLibrary.h"

namespace engine {

struct DrawContext;

class Tilemap : public Component {
public:
    int width = 0;
    int height = 0;
    /// width×height ids, row by row from the top; 0 is an empty cell, id n draws tileset[n - 1].
    std::vector<int> tiles;
    /// Sprite names "<atlas>/<sprite>" by tile id - 1.
    std::vector<std::string> tileset;
    /// The grid's top-left corner relative to the object, in world units.
    Vector2 origin;
    Color color{1, 1, 1, 1};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(TypeBuilder<Tilemap>& t);

    /// The tile id at a cell, 0 outside the grid.
    int GetTile(int column, int row) const;
    void SetTile(int column, int row, int id);
    /// The cell under a world point (may lie outside the grid).
    void WorldToCell(Vector2 world, int& column, int& row) const;
    /// World position of the grid's top-left corner.
    Vector2 topLeft() const;

    void Draw(DrawContext& ctx);
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTilesetBlend(RenderDevice& device, BlendMode mode) const;
    std::vector<SpriteHandle> resolved;
    std::vector<std::string> resolvedNames;
    unsigned resolvedGeneration = 0;
};

}  // namespace engine
