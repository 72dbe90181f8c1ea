#include "engine/physics/TilemapCollider2D.h"

#include <unordered_map>

#include "engine/core/TypeRegistry.h"

namespace engine {

void TilemapCollider2D::Describe(TypeBuilder<TilemapCollider2D>& t) {
    t.Field("width", &TilemapCollider2D::width_)
        .Field("height", &TilemapCollider2D::height_)
        .Field("cellSize", &TilemapCollider2D::cellSize_)
        .Field("origin", &TilemapCollider2D::origin_)
        .Field("cells", &TilemapCollider2D::cells_);
}

void TilemapCollider2D::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    Changed();
}

void TilemapCollider2D::SetLayout(Vector2 cellSize, Vector2 origin) {
    cellSize_ = cellSize;
    origin_ = origin;
    Changed();
}

void TilemapCollider2D::SetSolid(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    int& cell = cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    if ((cell != 0) == solid) return;
    cell = solid ? 1 : 0;
    Changed();
}

void TilemapCollider2D::SetCells(int width, int height, std::vector<std::uint8_t> cells) {
    SetSize(width, height);
    for (size_t i = 0; i < cells_.size() && i < cells.size(); ++i) cells_[i] = cells[i] ? 1 : 0;
}

bool TilemapCollider2D::IsSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    return i < cells_.size() && cells_[i] != 0;
}

const std::vector<std::vector<Vector2>>& TilemapCollider2D::outlines() const {
    // Loaded data fills the fields directly, so the size and cell count are part of the check too.
    std::size_t key = 0;
    HashInto(key, static_cast<float>(width_));
    HashInto(key, static_cast<float>(height_));
    HashInto(key, static_cast<float>(cells_.size()));
    HashInto(key, cellSize_);
    HashInto(key, origin_);
    if (tracedVersion_ != version_ || tracedKey_ != key) {
        Trace();
        tracedVersion_ = version_;
        tracedKey_ = key;
    }
    return outlines_;
}

// Walks the boundary between solid and empty cells with the solid always on the left, which
// gives counter-clockwise loops round solid regions and clockwise ones round holes; vertices in
// the middle of straight runs are dropped, so a flat floor is one segment however many tiles.
void TilemapCollider2D::Trace() const {
    outlines_.clear();
    struct Edge {
        int x0, y0, x1, y1;
        bool used = false;
    };
    std::vector<Edge> edges;
    const int W = width_, H = height_;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!IsSolid(x, y)) continue;
            if (!IsSolid(x, y - 1)) edges.push_back({x, y, x + 1, y});
            if (!IsSolid(x + 1, y)) edges.push_back({x + 1, y, x + 1, y + 1});
            if (!IsSolid(x, y + 1)) edges.push_back({x + 1, y + 1, x, y + 1});
            if (!IsSolid(x - 1, y)) edges.push_back({x, y + 1, x, y});
        }
    auto vertexKey = [&](int x, int y) { return static_cast<long long>(y) * (W + 2) + x; };
    std::unordered_multimap<long long, size_t> starts;
    for (size_t i = 0; i < edges.size(); ++i) starts.emplace(vertexKey(edges[i].x0, edges[i].y0), i);

    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        std::vector<std::pair<int, int>> corners;
        size_t current = first;
        while (!edges[current].used) {
            Edge& e = edges[current];
            e.used = true;
            corners.emplace_back(e.x0, e.y0);
            const int dx = e.x1 - e.x0, dy = e.y1 - e.y0;
            // Where two solid cells touch only at a corner there are two ways on; turning left
            // keeps each diagonal neighbour in a loop of its own, so no loop touches itself.
            size_t next = current, fallback = current;
            auto range = starts.equal_range(vertexKey(e.x1, e.y1));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& n = edges[it->second];
                if (n.used && it->second != first) continue;
                const int ndx = n.x1 - n.x0, ndy = n.y1 - n.y0;
                if (ndx == -dy && ndy == dx) next = it->second;  // left turn
                else fallback = it->second;
            }
            if (next == current) next = fallback;
            if (next == current || next == first) break;
            current = next;
        }
        // Drop the corners where the outline runs straight on.
        std::vector<Vector2> loop;
        const size_t n = corners.size();
        for (size_t i = 0; i < n; ++i) {
            auto [px, py] = corners[(i + n - 1) % n];
            auto [cx, cy] = corners[i];
            auto [nx, ny] = corners[(i + 1) % n];
            if ((cx - px) * (ny - cy) - (cy - py) * (nx - cx) == 0) continue;
            loop.push_back(origin_ + Vector2{cx * cellSize_.x, cy * cellSize_.y});
        }
        if (loop.size() >= 3) outlines_.push_back(std::move(loop));
    }
}

void TilemapCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
    for (const auto& loop : outlines()) {
        ColliderShape shape{ColliderShape::Kind::LOOP, {}, 0};
        shape.points.reserve(loop.size());
        for (Vector2 p : loop) shape.points.push_back(p + offset);
        out.push_back(std::move(shape));
    }
}

std::size_t TilemapCollider2D::ShapeKey() const {
    std::size_t key = BaseKey();
    HashInto(key, static_cast<float>(version_));
    HashInto(key, static_cast<float>(width_));
    HashInto(key, static_cast<float>(height_));
    HashInto(key, static_cast<float>(cells_.size()));
    HashInto(key, cellSize_);
    HashInto(key, origin_);
    return key;
}

}  // namespace engine
