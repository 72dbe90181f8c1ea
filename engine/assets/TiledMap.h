// TiledMap: a level made in the Tiled editor (JSON maps .tmj, tilesets .tsj, templates .tj), read
// into plain data: tile layers as grids of tile ids, object layers as objects with their
// properties, templates merged, flip bits cleared. Positions stay in Tiled pixels (y down) here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class AssetDatabase;

struct TiledProperty {
    std::string name;
    std::string type;  // string, int, float, bool, color, file, object, class
    std::string propertyType;  // a class property's own type name ("Vector2")
    /// Never null once read; shared by the copies templates and merges make.
    std::shared_ptr<const Json> value;
};

struct TiledTileset {
    int firstGid = 1;
    std::string name;
    int tileWidth = 16, tileHeight = 16, tileCount = 0, columns = 0;
    /// The tileset's image, as an asset path.
    std::string image;
    /// Per tile id (local to the tileset): its class and properties.
    std::map<int, std::string> tileClass;
    std::map<int, std::vector<TiledProperty>> tileProperties;
};

struct TiledTileLayer {
    std::string name;
    int width = 0, height = 0;
    /// Row-major from the top row, global tile ids with the flip bits cleared; 0 is empty.
    std::vector<std::uint32_t> tiles;
    float opacity = 1;
    bool visible = true;
    Color tint{1, 1, 1, 1};
    Vector2 offset;  // pixels
    std::vector<TiledProperty> properties;

    std::uint32_t At(int column, int row) const { return tiles[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)]; }
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;  // the prefab to make (Tiled's "type" or "class")
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::uint32_t gid = 0;  // a tile object when non-zero (anchored bottom-left)
    bool point = false;
    bool ellipse = false;
    bool polygon = false;  // a polygon or a polyline
    bool visible = true;
    std::vector<TiledProperty> properties;
    std::string layer;
};

struct TiledMap {
    std::string file;
    int width = 0, height = 0, tileWidth = 16, tileHeight = 16;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledTileLayer> tileLayers;
    std::vector<TiledObject> objects;
    std::vector<TiledProperty> properties;

    /// Reads `relative` (under the asset root) with its tilesets and templates; throws LoadError naming the file.
    static TiledMap Load(const AssetDatabase& assets, const std::string& relative);

    /// The tileset holding `gid`, or null.
    const TiledTileset* TilesetFor(std::uint32_t gid) const;
    /// Tiled pixels (y down from the top of the map) to world units (y up, 1 unit a tile).
    Vector2 ToWorld(float px, float py) const {
        return {px / static_cast<float>(tileWidth), (static_cast<float>(height * tileHeight) - py) / static_cast<float>(tileHeight)};
    }
};

/// Tiled's "#AARRGGBB" or "#RRGGBB"; nothing when the text is neither.
std::optional<Color> ParseTiledColor(const std::string& text);

/// A property by name, or null.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& properties, const std::string& name);

}  // namespace engine
