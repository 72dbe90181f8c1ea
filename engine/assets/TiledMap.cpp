/*
 * Parses a Tiled JSON map, with the tileset and template files it names, into a TiledMap and
 * throws LoadError at the first value it can't accept. Small typed readers fetch one key each and
 * take a Where, which carries the file and the path inside it into the message. Load checks the
 * map's size, reads and sorts the tilesets, then walks the layers; that order matters because
 * objects look up their tile's class and properties, and their templates' tilesets, in the
 * finished tileset list. Nested groups are flattened, so tile layers and objects end up in two
 * plain lists in file order.
 */
#include "engine/assets/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataLimits.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

// Tiled keeps horizontal, vertical, diagonal and hexagonal-rotation flips in the top four bits.
constexpr std::uint32_t FLIP_BITS = 0xF0000000u;

// Tiled writes the files a map names relative to the map. A map opened from outside the assets
// names the game's own files by a path that leads back into them; those read as asset paths.
std::string Sibling(const AssetDatabase& assets, const std::string& file, const std::string& relative) {
    // The path is worked out as text, without touching the disk: "../tiles/cave.tsj" named by
    // "levels/Cave.tmj" becomes "tiles/cave.tsj".
    std::filesystem::path base = std::filesystem::path(file).parent_path();
    return assets.AssetPath((base / relative).lexically_normal().generic_string());
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw LoadError(file + ": " + what); }

// Where a value comes from: the file, and the layer or object inside it, for messages that let a
// designer find the fault in Tiled.
struct Where {
    std::string file;
    std::string part;

    // Returns a longer copy and leaves this one as it was, so sibling entries can each extend the
    // same parent. Nested calls give a message such as "Cave.tmj: layer 'Items', object 3, field
    // 'x': must be a number".
    Where Inside(const std::string& more) const { return {file, part.empty() ? more : part + ", " + more}; }
    [[noreturn]] void Fail(const std::string& what, const char* key = nullptr) const {
        std::string at = file;
        if (!part.empty()) at += ": " + part;
        if (key) at += std::string(", field '") + key + "'";
        throw LoadError(at + ": " + what);
    }
};

// An explicit null counts as absent, so both fall back to the default. The pointer leads into `j`
// and lasts no longer than `j` does.
const Json* Member(const Json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// The fallback is returned without a range check, so a caller may pass one outside min and max to
// mean "not given". A present value must be a whole number in the range, both ends included.
int Int(const Json& j, const char* key, int fallback, const Where& at, int min = std::numeric_limits<int>::min(),
        int max = std::numeric_limits<int>::max()) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_number()) at.Fail("must be a number", key);
    // Tiled writes whole numbers here; a fraction is a hand edit gone wrong, not something to round.
    const double d = v->get<double>();
    // 16.0 passes here and 16.5 doesn't.
    if (std::floor(d) != d) at.Fail("must be a whole number", key);
    int value = 0;
    if (!ToInt(*v, value, true) || value < min || value > max)
        at.Fail("is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")", key);
    return value;
}

// Absent gives the fallback; a number that doesn't fit a finite float is an error, so no infinity
// reaches the position arithmetic.
float Float(const Json& j, const char* key, float fallback, const Where& at) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    float value = 0;
    if (!v->is_number()) at.Fail("must be a number", key);
    if (!ToFiniteFloat(*v, value)) at.Fail("is out of range", key);
    return value;
}

bool Bool(const Json& j, const char* key, bool fallback, const Where& at) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) at.Fail("must be true or false", key);
    return v->get<bool>();
}

// An absent string and an empty one look alike in the result; callers that must tell them apart
// ask Member first.
std::string String(const Json& j, const char* key, const Where& at) {
    const Json* v = Member(j, key);
    if (!v) return {};
    if (!v->is_string()) at.Fail("must be a string", key);
    return v->get<std::string>();
}

// Null means the key is absent, which callers treat as an empty list. A value of another kind is
// an error, so a list that is returned can be iterated as an array.
const Json* List(const Json& j, const char* key, const Where& at) {
    const Json* v = Member(j, key);
    if (v && !v->is_array()) at.Fail("must be a list", key);
    return v;
}

// A tile's global id with its flip bits cleared: a whole number that fits 32 bits.
std::uint32_t Gid(const Json& v, const Where& at, const char* key = "gid") {
    // The range check runs on the raw value, flip bits included, and the mask comes after:
    // 2147483653 (0x80000005, tile 5 flipped horizontally) passes and becomes 5.
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<long long>() < 0) || v.get<unsigned long long>() > 0xFFFFFFFFull)
        at.Fail("tile ids are whole numbers from 0 to 4294967295", key);
    return static_cast<std::uint32_t>(v.get<unsigned long long>()) & ~FLIP_BITS;
}

// Needed before the readers above are used on a list entry: Member answers null for a non-object,
// so without this a stray number would pass as an entry with all its defaults.
const Json& Entry(const Json& entry, const Where& at) {
    if (!entry.is_object()) at.Fail("must be a JSON object");
    return entry;
}

Color ParseColor(const std::string& text, const Where& at, const char* key) {
    std::optional<Color> color = ParseTiledColor(text);
    if (!color) at.Fail("colour '" + text + "' is not #RRGGBB or #AARRGGBB", key);
    return *color;
}

// Keeps file order and doesn't look for repeated names. Types are stored as text and values as raw
// JSON; whoever uses a property checks that the two fit.
std::vector<TiledProperty> Properties(const Json& j, const Where& at) {
    std::vector<TiledProperty> out;
    const Json* list = List(j, "properties", at);
    if (!list) return out;
    for (const Json& p : *list) {
        Entry(p, at.Inside("a property"));
        TiledProperty prop;
        prop.name = String(p, "name", at);
        const Where here = at.Inside("property '" + prop.name + "'");
        // A property without a type is a string.
        prop.type = Member(p, "type") ? String(p, "type", here) : "string";
        prop.propertyType = String(p, "propertytype", here);
        // Looks for the key itself and not through Member, so an explicit null is accepted as a
        // value.
        if (!p.contains("value")) at.Fail("property '" + prop.name + "' has no value");
        // The value is copied out of the document, which may be gone by the time the map is used.
        prop.value = std::make_shared<const Json>(p["value"]);
        out.push_back(std::move(prop));
    }
    return out;
}

// Later properties (the object's own) replace earlier ones (the template's) of the same name.
void MergeProperties(std::vector<TiledProperty>& into, const std::vector<TiledProperty>& over) {
    for (const TiledProperty& p : over) {
        // A replaced property keeps its place and a new one goes to the end: {speed 1, hp 3} with
        // {hp 5, tag "Enemy"} over it gives {speed 1, hp 5, tag "Enemy"}.
        auto it = std::find_if(into.begin(), into.end(), [&](const TiledProperty& q) { return q.name == p.name; });
        if (it != into.end()) *it = p; else into.push_back(p);
    }
}

// The largest id left once the flip bits are cleared, 268435455. It fits an int, so the casts
// between gids and ints keep their value.
constexpr int MAX_GID = static_cast<int>(~FLIP_BITS);

// Reads a tileset held in the map itself or in a file named by "source". `at` follows the data, so
// messages and relative paths refer to the file that holds the values.
TiledTileset ReadTileset(const AssetDatabase& assets, const Json& ref, const Where& mapAt) {
    TiledTileset set;
    Entry(ref, mapAt.Inside("a tileset"));
    // The first gid belongs to the reference and not to the tileset, since several maps can share
    // one tileset file at different offsets. It is therefore read from `ref` before `data` is
    // replaced.
    set.firstGid = Int(ref, "firstgid", 1, mapAt, 1, MAX_GID);
    Json data = ref;
    Where at = mapAt;
    if (Member(ref, "source")) {
        at = {Sibling(assets, mapAt.file, String(ref, "source", mapAt)), ""};
        data = assets.ReadJson(at.file);
        Entry(data, at);
    }
    set.name = String(data, "name", at);
    // An embedded tileset needs its name in messages; an external one is already identified by its
    // file.
    if (!set.name.empty() && at.file == mapAt.file) at = at.Inside("tileset '" + set.name + "'");
    set.tileWidth = Int(data, "tilewidth", 16, at, 1, limits::PIXEL_SIDE);
    set.tileHeight = Int(data, "tileheight", 16, at, 1, limits::PIXEL_SIDE);
    set.tileCount = Int(data, "tilecount", 0, at, 0, static_cast<int>(limits::MAP_TILES));
    set.columns = Int(data, "columns", 0, at, 0, limits::PIXEL_SIDE);
    // Relative to `at.file`: for an external tileset that is the tileset's own folder, which may
    // differ from the map's.
    if (Member(data, "image")) set.image = Sibling(assets, at.file, String(data, "image", at));
    if (const Json* tiles = List(data, "tiles", at))
        for (const Json& tile : *tiles) {
            Entry(tile, at.Inside("a tile"));
            int id = Int(tile, "id", 0, at, 0, MAX_GID);
            const Where here = at.Inside("tile " + std::to_string(id));
            // The class may be stored under "class" or "type"; "class" wins when both are there.
            std::string cls = Member(tile, "class") ? String(tile, "class", here) : String(tile, "type", here);
            if (!cls.empty()) set.tileClass[id] = cls;
            // Stored under the tile's local id, so the gid's tileset offset must be taken off
            // before a lookup.
            if (tile.contains("properties")) set.tileProperties[id] = Properties(tile, here);
        }
    return set;
}

// Builds one object from up to three sources. For properties the tile's come first, the template's
// replace those and the object's own replace both. Other keys come from the object, then the
// template, then the defaults. The map's tilesets must be complete and sorted before this runs.
void ReadObject(const AssetDatabase& assets, const Json& j, const Where& layerAt, const std::string& layer, TiledMap& map,
                std::vector<TiledObject>& out) {
    TiledObject obj;
    Entry(j, layerAt.Inside("an object"));
    // The id is read from the object itself before its template is opened, so that a failure in
    // resolving the template's path can name it.
    Where at = layerAt.Inside("object " + std::to_string(Int(j, "id", 0, layerAt)));
    Json data = j;
    if (Member(j, "template")) {
        // A template gives defaults; the object's own keys and properties win.
        const Where templateAt{Sibling(assets, at.file, String(j, "template", at)), ""};
        Json tj = assets.ReadJson(templateAt.file);
        if (!tj.is_object() || !tj.contains("object") || !tj["object"].is_object()) templateAt.Fail("a template holds an \"object\"");
        data = tj["object"];
        obj.properties = Properties(data, templateAt);
        if (Member(tj, "tileset") && Member(data, "gid")) {
            // Read in full, though the name and first gid are all that is used: the name finds the
            // map's tileset and the first gid turns the template's gid into a local id.
            TiledTileset set = ReadTileset(assets, tj["tileset"], templateAt);
            // The template's gid is local to its own tileset reference; find the same tileset in the map.
            auto same = std::find_if(map.tilesets.begin(), map.tilesets.end(), [&](const TiledTileset& t) { return t.name == set.name; });
            if (same == map.tilesets.end()) templateAt.Fail("its tileset '" + set.name + "' is not used by the map");
            const std::uint32_t gid = Gid(data["gid"], templateAt);
            if (gid < static_cast<std::uint32_t>(set.firstGid)) templateAt.Fail("the tile is not in its tileset", "gid");
            // If the template's tileset starts at 1 and the map's copy at 101, gid 5 is local tile
            // 4 and becomes 105.
            data["gid"] = gid - static_cast<std::uint32_t>(set.firstGid) + static_cast<std::uint32_t>(same->firstGid);
        }
        // Runs after the gid is translated, because a gid written on the object already counts in
        // the map's numbering and must replace the result untouched. Properties are left out since
        // they merge by name further down, not as one block. A 16x16 template with an object width
        // of 32 gives 32x16.
        for (const auto& [key, value] : j.items())
            if (key != "properties" && key != "template") data[key] = value;
    }
    obj.id = Int(data, "id", 0, at);
    obj.name = String(data, "name", at);
    if (!obj.name.empty()) at.part += " '" + obj.name + "'";
    obj.type = Member(data, "class") ? String(data, "class", at) : String(data, "type", at);
    obj.x = Float(data, "x", 0, at);
    obj.y = Float(data, "y", 0, at);
    obj.width = Float(data, "width", 0, at);
    obj.height = Float(data, "height", 0, at);
    obj.rotation = Float(data, "rotation", 0, at);
    obj.point = Bool(data, "point", false, at);
    obj.ellipse = Bool(data, "ellipse", false, at);
    // Just the presence of the shape is kept; its points aren't read.
    obj.polygon = data.contains("polygon") || data.contains("polyline");
    obj.visible = Bool(data, "visible", true, at);
    if (const Json* gid = Member(data, "gid")) obj.gid = Gid(*gid, at);
    // A tile object with no type of its own takes its tile's class and properties.
    if (obj.gid) {
        if (const TiledTileset* set = map.TilesetFor(obj.gid)) {
            int local = static_cast<int>(obj.gid) - set->firstGid;
            // obj.type already holds the object's or the template's type here, so the tile's class
            // fills in when neither gave one.
            if (obj.type.empty() && set->tileClass.count(local)) obj.type = set->tileClass.at(local);
            if (set->tileProperties.count(local)) {
                // Starts from a copy, because the tileset's list is shared by all objects that
                // show this tile.
                std::vector<TiledProperty> merged = set->tileProperties.at(local);
                MergeProperties(merged, obj.properties);
                obj.properties = std::move(merged);
            }
        }
    }
    // Last, so the object's own properties win over both the tile's and the template's. This reads
    // `j` and not `data`, which still holds the template's list.
    MergeProperties(obj.properties, Properties(j, at));
    obj.layer = layer;
    out.push_back(std::move(obj));
}

void ReadTileLayer(const Json& layer, const std::string& name, const Where& at, TiledMap& map) {
    TiledTileLayer tl;
    tl.name = name;
    // A layer without its own size takes the map's.
    tl.width = Int(layer, "width", map.width, at, 1, limits::MAP_SIDE);
    tl.height = Int(layer, "height", map.height, at, 1, limits::MAP_SIDE);
    // Multiplied as size_t after each side is capped, and checked before the tiles are read or
    // memory is reserved for them.
    const size_t cells = static_cast<size_t>(tl.width) * static_cast<size_t>(tl.height);
    if (cells > limits::MAP_TILES)
        at.Fail(std::to_string(tl.width) + "x" + std::to_string(tl.height) + " tiles is more than a layer may hold (" +
                std::to_string(limits::MAP_TILES) + ")");
    const Json* data = Member(layer, "data");
    // Base64 and compressed layers hold a string here, so they are turned away with a hint on how
    // to export.
    if (!data || !data->is_array())
        Fail(at.file, "tile layer '" + name + "' needs its tiles as a JSON array (set the layer format to CSV)");
    // TiledTileLayer::At indexes without a bounds check, so the count must match the grid exactly.
    if (data->size() != cells)
        Fail(at.file, "tile layer '" + name + "' has " + std::to_string(data->size()) + " tiles for a " +
                          std::to_string(tl.width) + "x" + std::to_string(tl.height) + " grid");
    tl.tiles.reserve(cells);
    for (const Json& gid : *data) tl.tiles.push_back(Gid(gid, at, "data"));
    tl.opacity = Float(layer, "opacity", 1, at);
    tl.visible = Bool(layer, "visible", true, at);
    if (Member(layer, "tintcolor")) tl.tint = ParseColor(String(layer, "tintcolor", at), at, "tintcolor");
    tl.offset = {Float(layer, "offsetx", 0, at), Float(layer, "offsety", 0, at)};
    tl.properties = Properties(layer, at);
    map.tileLayers.push_back(std::move(tl));
}

// Appends to the map in document order and calls itself for groups. The depth limit keeps a deeply
// nested file from exhausting the stack. Image layers are skipped without an error; an unknown
// type fails.
void ReadLayers(const AssetDatabase& assets, const Json& layers, const Where& mapAt, TiledMap& map, int depth) {
    if (depth > limits::GROUP_LAYER_DEPTH)
        mapAt.Fail("group layers nest deeper than " + std::to_string(limits::GROUP_LAYER_DEPTH) + " levels");
    for (const Json& layer : layers) {
        Entry(layer, mapAt.Inside("a layer"));
        const std::string name = String(layer, "name", mapAt);
        const Where at = mapAt.Inside("layer '" + name + "'");
        const std::string type = String(layer, "type", at);
        if (type == "tilelayer") {
            ReadTileLayer(layer, name, at, map);
        } else if (type == "objectgroup") {
            if (const Json* objects = List(layer, "objects", at))
                for (const Json& obj : *objects) ReadObject(assets, obj, at, name, map, map.objects);
        } else if (type == "group") {
            if (const Json* inner = List(layer, "layers", at)) ReadLayers(assets, *inner, at, map, depth + 1);
        } else if (type != "imagelayer") {
            Fail(at.file, "layer '" + name + "' has an unknown type '" + type + "'");
        }
    }
}

}  // namespace

TiledMap TiledMap::Load(const AssetDatabase& assets, const std::string& relative) {
    Json j = assets.ReadJson(relative);
    const Where at{relative, ""};
    Entry(j, at);
    TiledMap map;
    map.file = relative;
    const std::string orientation = Member(j, "orientation") ? String(j, "orientation", at) : "orthogonal";
    if (orientation != "orthogonal") Fail(relative, "only orthogonal maps are supported");
    if (Bool(j, "infinite", false, at)) Fail(relative, "infinite maps are not supported; give the map a fixed size");
    // The fallback of 0 makes a missing size fail the positive-size check below.
    map.width = Int(j, "width", 0, at);
    map.height = Int(j, "height", 0, at);
    map.tileWidth = Int(j, "tilewidth", 16, at);
    map.tileHeight = Int(j, "tileheight", 16, at);
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0)
        Fail(relative, "the map needs a positive size and tile size");
    // Both sides are positive by now, so the casts to size_t keep their values and the product can
    // be compared with the tile limit.
    if (map.width > limits::MAP_SIDE || map.height > limits::MAP_SIDE ||
        static_cast<size_t>(map.width) * static_cast<size_t>(map.height) > limits::MAP_TILES ||
        map.tileWidth > limits::PIXEL_SIDE || map.tileHeight > limits::PIXEL_SIDE)
        Fail(relative, "a " + std::to_string(map.width) + "x" + std::to_string(map.height) + " map of " +
                           std::to_string(map.tileWidth) + "x" + std::to_string(map.tileHeight) +
                           " px tiles is larger than a level may be (" + std::to_string(limits::MAP_TILES) +
                           " tiles, " + std::to_string(limits::MAP_SIDE) + " a side)");
    if (const Json* sets = List(j, "tilesets", at))
        for (const Json& ts : *sets) map.tilesets.push_back(ReadTileset(assets, ts, at));
    // TilesetFor stops improving its answer at the last match, so it needs ascending first gids,
    // whatever order the file lists them in.
    std::sort(map.tilesets.begin(), map.tilesets.end(), [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    map.properties = Properties(j, at);
    if (const Json* layers = List(j, "layers", at)) ReadLayers(assets, *layers, at, map, 0);
    return map;
}

// Takes the last tileset that starts at or before the gid: with sets starting at 1 and 101, gid
// 100 gives the first and 101 the second. Gid 0 gives null, as a loaded tileset starts at 1 or
// higher. The pointer is good until `tilesets` changes.
const TiledTileset* TiledMap::TilesetFor(std::uint32_t gid) const {
    const TiledTileset* found = nullptr;
    for (const TiledTileset& t : tilesets)
        if (static_cast<std::uint32_t>(t.firstGid) <= gid) found = &t;
    return found;
}

std::optional<Color> ParseTiledColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    // Checking the digits first means stoi below can't meet text it would throw on.
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    if (hex.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    // With eight digits the alpha comes first: "#80FF0000" is red with an alpha of 128 / 255,
    // about 0.5. Six digits are opaque.
    return Color{byte(2), byte(4), byte(6), byte(0)};
}

// Gives the first match if a name repeats. The pointer leads into the list, so it must not outlive
// it.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& properties, const std::string& name) {
    for (const TiledProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
