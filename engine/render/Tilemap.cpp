/*
 * Holds a grid of tile numbers and draws the part of it in view. A number is a one-based place in
 * tileset, with 0 for an empty cell, and rows run downwards from topLeft in cells one world unit
 * wide. Draw resolves the tileset names into sprites when they or the atlas generation change,
 * works out the visible cells, and draws them in one or two passes depending on the colour's
 * alpha.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void Tilemap::Describe(TypeBuilder<Tilemap>& t) {
    t.Field("width", &Tilemap::width)
        .Field("height", &Tilemap::height)
        .Field("tiles", &Tilemap::tiles)
        .Field("tileset", &Tilemap::tileset)
        .Field("origin", &Tilemap::origin)
        .Field("color", &Tilemap::color)
        .Field("sortingLayerName", &Tilemap::sortingLayerName)
        .Field("sortingOrder", &Tilemap::sortingOrder);
}

void Tilemap::OnEnable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Track(*this);
}

void Tilemap::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

int Tilemap::GetTile(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    // The list may be shorter than the grid; cells past its end read as empty.
    return i < tiles.size() ? tiles[i] : 0;
}

void Tilemap::SetTile(int column, int row, int id) {
    if (column < 0 || row < 0 || column >= width || row >= height) return;
    // Brings a short list up to full size so the index below is valid. Cells are stored row by
    // row, so after a change of width the same entries belong to other cells.
    tiles.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    tiles[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = id;
}

Vector2 Tilemap::topLeft() const { return Vector2(transform().position()) + origin; }

void Tilemap::WorldToCell(Vector2 world, int& column, int& row) const {
    const Vector2 d = world - topLeft();
    column = static_cast<int>(std::floor(d.x));
    // Example: topLeft (0, 10) and world (2.5, 8.7) give column 2 and row 1. Points off the grid
    // give indexes out of range, negative ones included, which GetTile and SetTile both check.
    row = static_cast<int>(std::floor(-d.y));
}

void Tilemap::SetTilesetBlend(RenderDevice& device, BlendMode mode) const {
    TextureId last = 0;  // a tileset mostly comes from one atlas
    for (const SpriteHandle& h : resolved)
        if (h && h.texture && h.texture != last) device.SetBlendMode(last = h.texture, mode);
}

void Tilemap::Draw(DrawContext& ctx) {
    if (width <= 0 || height <= 0 || color.a <= 0) return;
    if (resolvedGeneration != ctx.atlases.generation() || resolvedNames != tileset) {
        resolved.clear();
        // Each name takes a slot even when its handle is empty, so id - 1 keeps matching the
        // tileset's order.
        for (const std::string& name : tileset) resolved.push_back(ctx.atlases.Find(name, gameObject().name()));
        resolvedNames = tileset;
        resolvedGeneration = ctx.atlases.generation();
    }
    // Only the cells the view can see are visited, so large levels cost what the screen shows.
    const Vector2 tl = topLeft();
    const WorldView& v = ctx.view;
    // With the view centred at x 10, a half width of 5 and tl.x 0, columns 5 to 15 are visited.
    // For a map wholly out of view the last index falls below the first, so the loops do nothing.
    const int c0 = std::max(0, static_cast<int>(std::floor(v.center.x - v.halfWidth() - tl.x)));
    const int c1 = std::min(width - 1, static_cast<int>(std::floor(v.center.x + v.halfWidth() - tl.x)));
    const int r0 = std::max(0, static_cast<int>(std::floor(tl.y - (v.center.y + v.halfHeight()))));
    const int r1 = std::min(height - 1, static_cast<int>(std::floor(tl.y - (v.center.y - v.halfHeight()))));
    const float cell = v.unit;
    // Cells never overlap, so the fully opaque tiles go first and unblended (cheaper, and the same
    // picture), then the rest blended; a see-through layer blends them all.
    const bool solid = color.a >= 1;
    for (int pass = solid ? 0 : 1; pass < 2; ++pass) {
        const bool opaquePass = pass == 0;
        if (opaquePass) SetTilesetBlend(ctx.device, BlendMode::NONE);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const int id = GetTile(c, r);
                if (id <= 0 || id > static_cast<int>(resolved.size())) continue;
                const SpriteHandle& h = resolved[static_cast<size_t>(id - 1)];
                // With a solid colour a tile is drawn in just the pass that matches its opaque
                // flag; otherwise only the second pass runs and takes them all.
                if (!h || !h.texture || (solid && h.sprite->opaque != opaquePass)) continue;
                const Vector2 p = v.ToTarget({tl.x + static_cast<float>(c), tl.y - static_cast<float>(r)});
                const AtlasSprite& s = *h.sprite;
                ctx.device.DrawTexture(h.texture,
                                       RectF{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.w), static_cast<float>(s.h)},
                                       RectF{std::round(p.x), std::round(p.y), cell, cell}, color);
            }
        }
        if (opaquePass) SetTilesetBlend(ctx.device, BlendMode::BLEND);
    }
}

}  // namespace engine
