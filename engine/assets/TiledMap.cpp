#include "engine/assets/TiledMap.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

// Tiled keeps horizontal, vertical, diagonal and hexagonal-rotation flips in the top four bits.
constexpr std::uint32_t FLIP_BITS = 0xF0000000u;

std::string Sibling(const std::string& file, const std::string& relative) {
    std::filesystem::path base = std::filesystem::path(file).parent_path();
    return (base / relative).lexically_normal().generic_string();
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw LoadError(file + ": " + what); }

int Int(const Json& j, const char* key, int fallback, const std::string& file) {
    if (!j.contains(key)) return fallback;
    int value = 0;
    if (!j[key].is_number()) Fail(file, std::string("'") + key + "' must be a number");
    if (!ToInt(j[key], value, true)) Fail(file, std::string("'") + key + "' is out of range");
    return value;
}

float Float(const Json& j, const char* key, float fallback, const std::string& file) {
    if (!j.contains(key)) return fallback;
    float value = 0;
    if (!j[key].is_number()) Fail(file, std::string("'") + key + "' must be a number");
    if (!ToFiniteFloat(j[key], value)) Fail(file, std::string("'") + key + "' is out of range");
    return value;
}

std::string String(const Json& j, const char* key, const std::string& file) {
    if (!j.contains(key) || j[key].is_null()) return {};
    if (!j[key].is_string()) Fail(file, std::string("'") + key + "' must be a string");
    return j[key].get<std::string>();
}

Color ParseColor(const std::string& text, const std::string& file) {
    std::optional<Color> color = ParseTiledColor(text);
    if (!color) Fail(file, "colour '" + text + "' is not #RRGGBB or #AARRGGBB");
    return *color;
}

std::vector<TiledProperty> Properties(const Json& j, const std::string& file) {
    std::vector<TiledProperty> out;
    if (!j.contains("properties")) return out;
    if (!j["properties"].is_array()) Fail(file, "'properties' must be a list");
    for (const Json& p : j["properties"]) {
        TiledProperty prop;
        prop.name = String(p, "name", file);
        prop.type = p.contains("type") ? String(p, "type", file) : "string";
        prop.propertyType = String(p, "propertytype", file);
        if (!p.contains("value")) Fail(file, "property '" + prop.name + "' has no value");
        prop.value = std::make_shared<const Json>(p["value"]);
        out.push_back(std::move(prop));
    }
    return out;
}

// Later properties (the object's own) replace earlier ones (the template's) of the same name.
void MergeProperties(std::vector<TiledProperty>& into, const std::vector<TiledProperty>& over) {
    for (const TiledProperty& p : over) {
        auto it = std::find_if(into.begin(), into.end(), [&](const TiledProperty& q) { return q.name == p.name; });
        if (it != into.end()) *it = p; else into.push_back(p);
    }
}

TiledTileset ReadTileset(const AssetDatabase& assets, const Json& ref, const std::string& mapFile) {
    TiledTileset set;
    set.firstGid = Int(ref, "firstgid", 1, mapFile);
    Json data = ref;
    std::string file = mapFile;
    if (ref.contains("source")) {
        file = Sibling(mapFile, String(ref, "source", mapFile));
        data = assets.ReadJson(file);
    }
    set.name = String(data, "name", file);
    set.tileWidth = Int(data, "tilewidth", 16, file);
    set.tileHeight = Int(data, "tileheight", 16, file);
    set.tileCount = Int(data, "tilecount", 0, file);
    set.columns = Int(data, "columns", 0, file);
    if (data.contains("image")) set.image = Sibling(file, String(data, "image", file));
    if (data.contains("tiles"))
        for (const Json& tile : data["tiles"]) {
            int id = Int(tile, "id", 0, file);
            std::string cls = tile.contains("class") ? String(tile, "class", file) : String(tile, "type", file);
            if (!cls.empty()) set.tileClass[id] = cls;
            if (tile.contains("properties")) set.tileProperties[id] = Properties(tile, file);
        }
    return set;
}

void ReadObject(const AssetDatabase& assets, const Json& j, const std::string& file, const std::string& layer,
                TiledMap& map, std::vector<TiledObject>& out) {
    TiledObject obj;
    std::string objectFile = file;
    Json data = j;
    if (j.contains("template")) {
        // A template gives defaults; the object's own keys and properties win.
        std::string templateFile = Sibling(file, String(j, "template", file));
        Json tj = assets.ReadJson(templateFile);
        if (!tj.contains("object") || !tj["object"].is_object()) Fail(templateFile, "a template holds an \"object\"");
        data = tj["object"];
        obj.properties = Properties(data, templateFile);
        if (tj.contains("tileset") && data.contains("gid")) {
            TiledTileset set = ReadTileset(assets, tj["tileset"], templateFile);
            // The template's gid is local to its own tileset reference; find the same tileset in the map.
            auto same = std::find_if(map.tilesets.begin(), map.tilesets.end(), [&](const TiledTileset& t) { return t.name == set.name; });
            if (same == map.tilesets.end()) Fail(templateFile, "its tileset '" + set.name + "' is not used by the map");
            std::uint32_t local = (data["gid"].get<std::uint32_t>() & ~FLIP_BITS) - static_cast<std::uint32_t>(set.firstGid);
            data["gid"] = local + static_cast<std::uint32_t>(same->firstGid);
        }
        for (const auto& [key, value] : j.items())
            if (key != "properties" && key != "template") data[key] = value;
    }
    obj.id = Int(data, "id", 0, objectFile);
    obj.name = String(data, "name", objectFile);
    obj.type = data.contains("class") ? String(data, "class", objectFile) : String(data, "type", objectFile);
    obj.x = Float(data, "x", 0, objectFile);
    obj.y = Float(data, "y", 0, objectFile);
    obj.width = Float(data, "width", 0, objectFile);
    obj.height = Float(data, "height", 0, objectFile);
    obj.rotation = Float(data, "rotation", 0, objectFile);
    obj.point = data.value("point", false);
    obj.ellipse = data.value("ellipse", false);
    obj.polygon = data.contains("polygon") || data.contains("polyline");
    obj.visible = data.value("visible", true);
    if (data.contains("gid")) obj.gid = data["gid"].get<std::uint32_t>() & ~FLIP_BITS;
    // A tile object with no type of its own takes its tile's class and properties.
    if (obj.gid) {
        if (const TiledTileset* set = map.TilesetFor(obj.gid)) {
            int local = static_cast<int>(obj.gid) - set->firstGid;
            if (obj.type.empty() && set->tileClass.count(local)) obj.type = set->tileClass.at(local);
            if (set->tileProperties.count(local)) {
                std::vector<TiledProperty> merged = set->tileProperties.at(local);
                MergeProperties(merged, obj.properties);
                obj.properties = std::move(merged);
            }
        }
    }
    MergeProperties(obj.properties, Properties(j, file));
    obj.layer = layer;
    out.push_back(std::move(obj));
}

void ReadLayers(const AssetDatabase& assets, const Json& layers, const std::string& file, TiledMap& map) {
    for (const Json& layer : layers) {
        std::string type = String(layer, "type", file);
        std::string name = String(layer, "name", file);
        if (type == "tilelayer") {
            TiledTileLayer tl;
            tl.name = name;
            tl.width = Int(layer, "width", map.width, file);
            tl.height = Int(layer, "height", map.height, file);
            if (!layer.contains("data") || !layer["data"].is_array())
                Fail(file, "tile layer '" + name + "' needs its tiles as a JSON array (set the layer format to CSV)");
            for (const Json& gid : layer["data"]) tl.tiles.push_back(gid.get<std::uint32_t>() & ~FLIP_BITS);
            if (tl.tiles.size() != static_cast<size_t>(tl.width) * static_cast<size_t>(tl.height))
                Fail(file, "tile layer '" + name + "' has " + std::to_string(tl.tiles.size()) + " tiles for a " +
                               std::to_string(tl.width) + "x" + std::to_string(tl.height) + " grid");
            tl.opacity = Float(layer, "opacity", 1, file);
            tl.visible = layer.value("visible", true);
            if (layer.contains("tintcolor")) tl.tint = ParseColor(String(layer, "tintcolor", file), file);
            tl.offset = {Float(layer, "offsetx", 0, file), Float(layer, "offsety", 0, file)};
            tl.properties = Properties(layer, file);
            map.tileLayers.push_back(std::move(tl));
        } else if (type == "objectgroup") {
            if (layer.contains("objects"))
                for (const Json& obj : layer["objects"]) ReadObject(assets, obj, file, name, map, map.objects);
        } else if (type == "group") {
            if (layer.contains("layers")) ReadLayers(assets, layer["layers"], file, map);
        } else if (type != "imagelayer") {
            Fail(file, "layer '" + name + "' has an unknown type '" + type + "'");
        }
    }
}

}  // namespace

TiledMap TiledMap::Load(const AssetDatabase& assets, const std::string& relative) {
    Json j = assets.ReadJson(relative);
    TiledMap map;
    map.file = relative;
    if (j.value("orientation", "orthogonal") != "orthogonal") Fail(relative, "only orthogonal maps are supported");
    if (j.value("infinite", false)) Fail(relative, "infinite maps are not supported; give the map a fixed size");
    map.width = Int(j, "width", 0, relative);
    map.height = Int(j, "height", 0, relative);
    map.tileWidth = Int(j, "tilewidth", 16, relative);
    map.tileHeight = Int(j, "tileheight", 16, relative);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
        Fail(relative, "the map needs a positive size and tile size");
    if (j.contains("tilesets"))
        for (const Json& ts : j["tilesets"]) map.tilesets.push_back(ReadTileset(assets, ts, relative));
    std::sort(map.tilesets.begin(), map.tilesets.end(), [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    map.properties = Properties(j, relative);
    if (j.contains("layers")) ReadLayers(assets, j["layers"], relative, map);
    return map;
}

const TiledTileset* TiledMap::TilesetFor(std::uint32_t gid) const {
    const TiledTileset* found = nullptr;
    for (const TiledTileset& t : tilesets)
        if (static_cast<std::uint32_t>(t.firstGid) <= gid) found = &t;
    return found;
}

std::optional<Color> ParseTiledColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    if (hex.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    return Color{byte(2), byte(4), byte(6), byte(0)};
}

const TiledProperty* FindProperty(const std::vector<TiledProperty>& properties, const std::string& name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
