/*
 * Fills a scene object from one parsed tile layer: a Tilemap to draw it and, when the "solid"
 * property is true, a TilemapCollider2D. Properties are applied first, then the grid of map-wide
 * gids is rewritten as small ids into a list of sprite names, and last the same grid becomes
 * collider cells. Sprite names come from the atlas JSON beside the tileset's image, which is kept
 * for the length of one build so that repeated tiles don't read it again.
 */
#include "engine/assets/TileLayerBuilder.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/TiledMap.h"
#include "engine/core/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"

namespace engine {

namespace {

// A tileset's image is an atlas: its tiles are the atlas sprites at the tiles' grid cells.
std::string SpriteForTile(const TiledMap& map, std::uint32_t gid, std::map<std::string, Json>& atlases, LoadContext& ctx) {
    const TiledTileset* set = map.TilesetFor(gid);
    // A tileset without "columns" reads as 0, which would divide by zero in the cell arithmetic
    // below.
    if (!set || set->image.empty() || set->columns <= 0) ctx.Fail("tile " + std::to_string(gid) + " belongs to no tileset with an image");
    std::filesystem::path image(set->image);
    const std::string atlasFile = image.replace_extension(".json").generic_string();
    auto it = atlases.find(atlasFile);
    if (it == atlases.end()) it = atlases.emplace(atlasFile, ctx.engine.assets.ReadJson(atlasFile)).first;
    // With firstGid 1, 8 columns and 16 px tiles, gid 11 is local tile 10: column 2, row 1, so the
    // cell at (32, 16).
    const int local = static_cast<int>(gid) - set->firstGid;
    const int x = (local % set->columns) * set->tileWidth, y = (local / set->columns) * set->tileHeight;
    const Json& atlas = it->second;
    if (atlas.is_object() && atlas.contains("sprites") && atlas["sprites"].is_object())
        for (const auto& [name, rect] : atlas["sprites"].items())
            if (rect.is_object() && rect.contains("x") && rect.contains("y") && rect["x"] == x && rect["y"] == y) return std::filesystem::path(atlasFile).stem().string() + "/" + name;
    ctx.Fail("atlas " + atlasFile + " has no sprite at tile " + std::to_string(local) + "'s cell (" + std::to_string(x) + ", " +
             std::to_string(y) + ")");
}

void ApplyProperty(GameObject& object, const TiledProperty& p, Tilemap& tilemap, bool& solid, LoadContext& ctx) {
    Engine& engine = object.engine();
    auto text = [&] {
        if (!p.value->is_string()) ctx.Fail("expected a string");
        return p.value->get<std::string>();
    };
    if (p.name == "tag") {
        std::string tag = text();
        if (!engine.layers.IsKnownTag(tag)) ctx.Fail("unknown tag '" + tag + "'");
        object.tag = tag;
    } else if (p.name == "layer") {
        int index = engine.layers.NameToLayer(text());
        if (index < 0) ctx.Fail("unknown layer '" + text() + "'");
        object.layer = index;
    } else if (p.name == "solid") {
        // The flag is written after the type check, so a bad value leaves the layer without a
        // collider.
        if (!p.value->is_boolean()) ctx.Fail("expected true or false");
        solid = p.value->get<bool>();
    } else if (p.name == "sortingLayer") {
        tilemap.sortingLayerName = text();
    } else if (p.name == "sortingOrder") {
        if (!p.value->is_number_integer()) ctx.Fail("expected an integer");
        if (!ToInt(*p.value, tilemap.sortingOrder)) ctx.Fail("the integer is out of range");
    } else {
        ctx.Fail("unknown layer property '" + p.name + "' (tag, layer, solid, sortingLayer, sortingOrder)");
    }
}

void ApplyProperties(GameObject& object, const TiledTileLayer& layer, Tilemap& tilemap, bool& solid, LoadContext& ctx) {
    // Each property is tried on its own, so a checking load can report a bad tag and still apply
    // the properties after it.
    for (const TiledProperty& p : layer.properties) {
        ctx.fieldName = p.name;
        ctx.Attempt([&] { ApplyProperty(object, p, tilemap, solid, ctx); });
    }
    // Failures in the tiles below must not be blamed on the last property.
    ctx.fieldName.clear();
}

}  // namespace

void BuildTileLayer(GameObject& object, const TiledMap& map, const TiledTileLayer& layer, LoadContext& ctx) {
    Tilemap& tilemap = object.AddComponent<Tilemap>();
    bool solid = false;
    ApplyProperties(object, layer, tilemap, solid, ctx);

    // The layer's top-left corner in world units; Tiled's offsets are pixels, y down.
    const Vector2 topLeft = map.ToWorld(layer.offset.x, layer.offset.y);
    tilemap.width = layer.width;
    tilemap.height = layer.height;
    tilemap.origin = topLeft;
    // Opacity scales the tint's own alpha: a tint alpha of 0.5 at opacity 0.5 draws at 0.25.
    tilemap.color = {layer.tint.r, layer.tint.g, layer.tint.b, layer.tint.a * layer.opacity};
    tilemap.tiles.assign(layer.tiles.size(), 0);
    // Ids count from 1 because 0 marks an empty cell: gids 7, 0, 7, 9 become 1, 0, 1, 2 with two
    // sprites in the tileset.
    std::map<std::uint32_t, int> idForGid;
    std::map<std::string, Json> atlases;
    for (size_t i = 0; i < layer.tiles.size(); ++i) {
        std::uint32_t gid = layer.tiles[i];
        if (!gid) continue;
        auto [it, fresh] = idForGid.try_emplace(gid, static_cast<int>(tilemap.tileset.size()) + 1);
        if (fresh) tilemap.tileset.push_back(SpriteForTile(map, gid, atlases, ctx));
        tilemap.tiles[i] = it->second;
    }
    // A hidden layer still gets its tiles and, if solid, its collider; the object just starts
    // inactive.
    if (!layer.visible) object.SetActive(false);
    if (!solid) return;

    // The collider's cells run from the bottom row up.
    std::vector<std::uint8_t> cells(layer.tiles.size());
    // In a grid 4 wide and 3 high, column 1 of the top row lands at index (3 - 1 - 0) * 4 + 1 = 9.
    for (int row = 0; row < layer.height; ++row)
        for (int column = 0; column < layer.width; ++column)
            cells[static_cast<size_t>(layer.height - 1 - row) * static_cast<size_t>(layer.width) + static_cast<size_t>(column)] =
                layer.At(column, row) != 0;
    TilemapCollider2D& collider = object.AddComponent<TilemapCollider2D>();
    // The cells start at the bottom row, so their origin is the bottom-left corner: a layer 10
    // tiles high with its top at y = 10 starts at y = 0.
    collider.SetLayout({1, 1}, {topLeft.x, topLeft.y - static_cast<float>(layer.height)});
    collider.SetCells(layer.width, layer.height, std::move(cells));
}

}  // namespace engine
