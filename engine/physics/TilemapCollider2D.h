// TilemapCollider2D: solid cells of a tile grid become merged outline loops (one-sided chains round
// each solid region, straight runs joined into single segments), so a body running along flat tile
// ground never catches on the seams between tiles. Cell (0, 0) is the bottom-left one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class TilemapCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<TilemapCollider2D>& t);

    /// Resizes the grid to width x height cells, all empty.
    void SetSize(int width, int height);
    /// Size of one cell and position of the grid's bottom-left corner, in local units.
    void SetLayout(Vector2 cellSize, Vector2 origin);
    void SetSolid(int x, int y, bool solid);
    /// Replaces every cell at once (row-major, bottom row first, non-zero is solid).
    void SetCells(int width, int height, std::vector<std::uint8_t> cells);
    bool IsSolid(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 cellSize() const { return cellSize_; }
    Vector2 origin() const { return origin_; }

    /// The outline loops in local space, counter-clockwise round solid, clockwise round holes.
    const std::vector<std::vector<Vector2>>& outlines() const;

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;

private:
    void Changed() { ++version_; }
    void Trace() const;

    int width_ = 0, height_ = 0;
    Vector2 cellSize_{1, 1};
    Vector2 origin_;
    std::vector<int> cells_;  // row-major, bottom row first
    std::uint64_t version_ = 0;
    mutable std::uint64_t tracedVersion_ = ~0ull;
    mutable std::size_t tracedKey_ = 0;
    mutable std::vector<std::vector<Vector2>> outlines_;
};

}  // namespace engine
