/*
 * Reads a tileset's JSON list into a grid atlas and supplies the geometry for ground tiles with
 * ragged open sides. DrawTileSet checks each entry and passes a blank image to the callback
 * registered for its kind, or builds the image from pixel rows. GroundShape works out its four
 * borders once, through EdgeWave, and afterwards only answers queries. CutGround puts those
 * queries to each pixel to trim and rim a body that must already be painted.
 */
#include "tools/artgen/TileSet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/PixelMap.h"

namespace artgen {

void DrawTileSet(const nlohmann::ordered_json& source, const std::string& prefix, const std::map<std::string, TileDrawer>& kinds,
                 const Palette& palette, AtlasBuilder& atlas) {
    atlas.UseGrid(source.at("columns").get<int>(), TILE, TILE);
    int index = 0;
    for (const auto& t : source.at("tiles")) {
        TileInfo tile;
        tile.name = t.at("name").get<std::string>();
        // The map refers to tiles by position; the name keeps the source readable and in step with it.
        const std::string expected = prefix + "_" + std::to_string(index);
        // Checked before anything is drawn, so a tile inserted mid-list fails here instead of
        // shifting the ids after it.
        if (tile.name != expected)
            throw std::runtime_error("tiles: tile " + std::to_string(index) + " must be named " + expected + " (its Tiled id), not " +
                                     tile.name);
        for (const auto& side : t.value("edges", nlohmann::ordered_json::array())) {
            const std::string s = side.get<std::string>();
            if (s == "top") tile.edges.top = true;
            else if (s == "left") tile.edges.left = true;
            else if (s == "right") tile.edges.right = true;
            else if (s == "bottom") tile.edges.bottom = true;
            else throw std::runtime_error("tiles." + tile.name + ": unknown edge '" + s + "'");
        }
        tile.kind = t.at("kind").get<std::string>();
        tile.seed = t.value("seed", static_cast<std::uint32_t>(index + 1));
        Image img(TILE, TILE);
        if (tile.kind == "pixels") {
            // This kind is tested before the map, so a drawer registered as "pixels" is never
            // called. The "colors" entry is needed only when such a tile exists.
            img = PixelMap(palette, t.at("pixels"), source.at("colors"), "tiles." + tile.name);
            // The result replaces the blank image and takes its size from the data, so it must be
            // checked against the grid cell.
            if (img.width() != TILE || img.height() != TILE) throw std::runtime_error("tiles." + tile.name + ": pixels must be 16x16");
        } else {
            auto draw = kinds.find(tile.kind);
            if (draw == kinds.end()) throw std::runtime_error("tiles." + tile.name + ": unknown kind '" + tile.kind + "'");
            draw->second(img, tile);
        }
        atlas.Add(tile.name, std::move(img), 0, 0);
        ++index;
    }
}

// Each array holds the last solid row or column on its side. A wave of 3 gives top 2, leaving rows
// 0 and 1 as air, while inward swings below zero are flattened to the tile's edge. Closed sides
// get -1 or 16, which no pixel in the tile can cross.
GroundShape::GroundShape(const TileEdges& edges, std::uint32_t seed, float ragged, int cornerCut) : e(edges), corner(cornerCut) {
    for (int i = 0; i < TILE; ++i) {
        // Open borders start at the tile's edge and wander inwards; each side gets its own wave.
        top[i] = e.top ? std::max(0, EdgeWave(i, 1, ragged, seed) - 1) : -1;
        bottom[i] = e.bottom ? TILE - 1 - std::max(0, EdgeWave(i, 1, ragged, seed + 1) - 1) : TILE;
        left[i] = e.left ? std::max(0, EdgeWave(i, 1, ragged, seed + 2) - 1) : -1;
        right[i] = e.right ? TILE - 1 - std::max(0, EdgeWave(i, 1, ragged, seed + 3) - 1) : TILE;
    }
}

bool GroundShape::Inside(int x, int y) const {
    // Past a closed side the neighbour tile carries on as this tile's border row or column does.
    if (x < 0 && !e.left) x = 0;
    if (x >= TILE && !e.right) x = TILE - 1;
    if (y < 0 && !e.top) y = 0;
    if (y >= TILE && !e.bottom) y = TILE - 1;
    // Closed sides were clamped above, so what is still outside lies past an open side and is air.
    // This also guards the array lookups below.
    if (x < 0 || y < 0 || x >= TILE || y >= TILE) return false;
    if (y < top[x] || y > bottom[x] || x < left[y] || x > right[y]) return false;
    const int far = TILE - 1;
    // A cut of 2 removes (0,0), (1,0) and (0,1); the other corners do the same with mirrored
    // coordinates.
    if (e.top && e.left && x + y < corner) return false;
    if (e.top && e.right && (far - x) + y < corner) return false;
    if (e.bottom && e.left && x + (far - y) < corner) return false;
    if (e.bottom && e.right && (far - x) + (far - y) < corner) return false;
    return true;
}

int GroundShape::DepthFromTop(int x, int y) const {
    int d = 0;
    while (d < TILE && Inside(x, y - d - 1)) ++d;
    // Under a closed top the rows above clamp to row 0, so solid rock would count on forever; the
    // limit stops it at 16. With top 2, row 5 gives 3.
    return d;
}

void CutGround(Image& img, const GroundShape& shape, const RimColors& rim) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            if (!shape.Inside(x, y)) {
                img.Set(x, y, 0);
                continue;
            }
            auto out = [&](int dx, int dy) { return !shape.Inside(x + dx, y + dy); };
            // Diagonal neighbours are not tested. The order settles corners: outline wins, then
            // top, left, bottom and right. Closed sides count as solid beyond the tile, so no rim
            // forms at a seam.
            if (out(-1, 0) || out(1, 0) || out(0, -1) || out(0, 1)) img.Set(x, y, rim.outline);
            else if (out(0, -2)) img.Set(x, y, rim.top);
            else if (out(-2, 0)) img.Set(x, y, rim.left);
            else if (out(0, 2)) img.Set(x, y, rim.bottom);
            else if (out(2, 0)) img.Set(x, y, rim.right);
        }
}

int EdgeWave(int x, int base, float amplitude, std::uint32_t seed) {
    constexpr float PI = 3.14159265f;
    const float u = (static_cast<float>(x) + 0.5f) / TILE;
    const float phase = static_cast<float>(seed % 7) * 0.9f;
    const float wave = std::sin(u * 2 * PI + phase) * 0.7f + 0.4f * std::sin(u * 4 * PI + phase * 2);
    const float pin = std::sin(u * PI);  // zero at both borders
    // A wave times pin of 0.6 at amplitude 3 gives 1.8, which adds 2 to the base. Up to amplitude
    // 4 the border columns always round back to the base.
    return base + static_cast<int>(std::lround(wave * pin * amplitude));
}

}  // namespace artgen
