/*
 * Turns the Tiled map named by a scene's "map" value into live objects. Each tile layer gets its
 * own scene object, built by BuildTileLayer; each map object is rewritten as the JSON description
 * ObjectLoader reads, with positions, rotations, colours and file paths converted to the engine's
 * terms. References between objects travel as "#<id>" strings and are resolved in a last pass,
 * once all objects have been attempted. A separate LoadContext names the map file in messages but
 * shares the caller's problems list.
 */
#include "engine/assets/TiledSceneLoader.h"

#include <cmath>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectLoader.h"
#include "engine/assets/TiledMap.h"
#include "engine/core/Json.h"
#include "engine/assets/TileLayerBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

Json ColorJson(const std::string& text, LoadContext& ctx) {
    std::optional<Color> c = ParseTiledColor(text);
    if (!c) ctx.Fail("colour '" + text + "' is not #RRGGBB or #AARRGGBB");
    // Tiled writes alpha first; the array has it last.
    return Json::array({c->r, c->g, c->b, c->a});
}

// An object property names its target by Tiled id, "#<id>", until the map's objects exist.
std::string ObjectIdPath(int id) {
    std::string path(1, '#');
    return path.append(std::to_string(id));
}

// A custom property as the value the field loader reads.
Json PropertyValue(const TiledProperty& p, const TiledMap& map, LoadContext& ctx) {
    if (p.type == "object") {
        if (!p.value->is_number_integer()) ctx.Fail("object property '" + p.name + "' holds no object id");
        int id = 0;
        if (!ToInt(*p.value, id) || id < 0) ctx.Fail("object property '" + p.name + "' holds no object id");
        // Id 0 is Tiled's way of saying that no object is chosen.
        return id == 0 ? Json(nullptr) : Json(ObjectIdPath(id));
    }
    if ((p.type == "color" || p.type == "file") && !p.value->is_string())
        ctx.Fail(p.type + " property '" + p.name + "' must hold a string");
    if (p.type == "color") return ColorJson(p.value->get<std::string>(), ctx);
    if (p.type == "class" && (p.propertyType == "Vector2" || p.propertyType == "Vector3")) {
        // Tiled leaves out the members still at their default, 0.
        if (!p.value->is_object()) ctx.Fail("a " + p.propertyType + " property holds {\"x\": .., \"y\": ..}");
        // A Vector2 stored as {"x": 2} becomes [2, 0].
        auto member = [&](const char* axis) {
            const Json& v = p.value->contains(axis) ? (*p.value)[axis] : Json(0);
            if (!v.is_number()) ctx.Fail(std::string("member '") + axis + "' must be a number");
            return v;
        };
        Json vector = Json::array({member("x"), member("y")});
        if (p.propertyType == "Vector3") vector.push_back(member("z"));
        return vector;
    }
    if (p.type == "file") {
        // Tiled writes files relative to the map; assets are named from the asset root.
        std::filesystem::path base = std::filesystem::path(map.file).parent_path();
        // For the map "levels/Cave.tmj", "../audio/drip.wav" becomes "audio/drip.wav".
        return ctx.engine.assets.AssetPath((base / p.value->get<std::string>()).lexically_normal().generic_string());
    }
    // Other types pass through unchanged, for the field loader to read.
    return *p.value;
}

// A plain rectangle has no flag of its own in Tiled, so it is what remains when the other shapes
// are ruled out. A zero side doesn't count, as it would give a box with no area.
bool IsRectangle(const TiledObject& obj) {
    return !obj.point && !obj.gid && !obj.ellipse && !obj.polygon && obj.width > 0 && obj.height > 0;
}

// Where the object goes, in Tiled pixels: a tile object at its bottom-left corner, a point where it
// is, an area at its centre. Tiled turns an area about its top-left corner, so the centre turns too.
Vector2 AnchorPixels(const TiledObject& obj) {
    if (obj.gid || obj.point) return {obj.x, obj.y};
    // A 20x10 area at (100, 50) turned by 90 degrees has cx = 10 and cy = 5, so its centre is at
    // (100 - 5, 50 + 10) = (95, 60).
    const float turn = obj.rotation * Mathf::Deg2Rad, cx = obj.width / 2, cy = obj.height / 2;
    return {obj.x + cx * std::cos(turn) - cy * std::sin(turn), obj.y + cx * std::sin(turn) + cy * std::cos(turn)};
}

// A rectangle drawn in Tiled is the object's box: the prefab's BoxCollider2D takes its size and
// sits centred on it, unless the object's properties set those fields.
void FitBoxToRectangle(const TiledObject& obj, const TiledMap& map, Json& fields, LoadContext& ctx) {
    if (!IsRectangle(obj) || obj.type.empty() || !ctx.engine.assets.HasPrefab(obj.type)) return;
    const GameObject* prefab = nullptr;
    try {
        prefab = &ctx.Prefab(obj.type);
    } catch (const LoadError&) {
        return;  // the instance itself reports why
    }
    if (!prefab->GetComponent<BoxCollider2D>()) return;
    // The box size is in the prefab's local units, so its scale is divided out: 64 px over 16 px
    // tiles is 4 units, and a prefab scaled by 2 needs a box 2 wide. A mirrored prefab still gets
    // a positive size, and a zero scale skips the division.
    const Vector3 scale = prefab->transform().localScale;
    auto unscaled = [](float size, float by) { return by != 0 ? size / std::abs(by) : size; };
    const float width = obj.width / static_cast<float>(map.tileWidth), height = obj.height / static_cast<float>(map.tileHeight);
    // Both keys are checked separately, so a designer can set the offset by hand and still have
    // the size fitted.
    if (!fields.contains("BoxCollider2D.size")) fields["BoxCollider2D.size"] = Json::array({unscaled(width, scale.x), unscaled(height, scale.y)});
    if (!fields.contains("BoxCollider2D.offset")) fields["BoxCollider2D.offset"] = Json::array({0, 0});
}

// Describes the object in the form ObjectLoader reads. Without a type there is no "prefab" key and
// the result is an inline object. The name falls back to the type, then to "Object <id>".
Json InstanceFor(const TiledObject& obj, const TiledMap& map, LoadContext& ctx) {
    Json data = Json::object();
    if (!obj.type.empty()) data["prefab"] = obj.type;
    data["name"] = !obj.name.empty() ? obj.name : (!obj.type.empty() ? obj.type : "Object " + std::to_string(obj.id));
    const Vector2 anchor = AnchorPixels(obj);
    const Vector2 at = map.ToWorld(anchor.x, anchor.y);
    data["position"] = Json::array({at.x, at.y});
    if (obj.rotation != 0) data["rotation"] = -obj.rotation;  // Tiled turns clockwise
    // Set before the properties are read, so an "active" property overrides Tiled's visibility.
    if (!obj.visible) data["active"] = false;
    Json fields = Json::object();
    for (const TiledProperty& p : obj.properties) {
        ctx.fieldName = p.name;
        ctx.Attempt([&] {
            // These three are keys of the object itself; a name with a dot is a component field,
            // and other names are refused so that a misspelling is noticed.
            if (p.name == "tag" || p.name == "layer" || p.name == "active") {
                data[p.name] = *p.value;
            } else if (p.name.find('.') != std::string::npos) {
                fields[p.name] = PropertyValue(p, map, ctx);
            } else {
                ctx.Fail("unknown property '" + p.name + "' (fields are written \"Component.field\")");
            }
        });
    }
    ctx.fieldName.clear();
    // Must follow the loop, since it fills in just the box fields the properties left unset.
    FitBoxToRectangle(obj, map, fields, ctx);
    if (!fields.empty()) {
        // Overrides apply to a prefab's components, so an object without a type has nothing to
        // receive them.
        if (obj.type.empty()) ctx.Fail("fields are set only on objects whose type names a prefab");
        data["fields"] = std::move(fields);
    }
    return data;
}

}  // namespace

void LoadTiledMapSection(Scene& scene, const Json& value, LoadContext& ctx) {
    ctx.fieldName = "map";
    if (!value.is_string()) ctx.Fail("\"map\" names a Tiled map file, e.g. \"levels/Cave.tmj\"");
    Engine& engine = scene.engine();
    TiledMap map = TiledMap::Load(engine.assets, value.get<std::string>());

    LoadContext mapCtx(engine, map.file);
    // Sharing the list makes this a checking load whenever the caller's is one.
    mapCtx.problems = ctx.problems;
    for (const TiledTileLayer& layer : map.tileLayers) {
        mapCtx.objectName = "layer " + layer.name;
        GameObject& object = scene.CreateGameObject(layer.name);
        mapCtx.Attempt([&] { BuildTileLayer(object, map, layer, mapCtx); });
    }

    // Shared with the lookup below, which keeps its own hold on the map for as long as the context
    // keeps the function.
    auto byId = std::make_shared<std::map<int, GameObject*>>();
    ObjectLoader loader(engine, mapCtx);
    for (const TiledObject& obj : map.objects) {
        mapCtx.objectName = obj.name.empty() ? obj.type : obj.name;
        // An object that fails to load gets no entry, so references to its id find nothing, while
        // a checking load goes on to the next one.
        mapCtx.Attempt([&] {
            Json data = InstanceFor(obj, map, mapCtx);
            (*byId)[obj.id] = &loader.Load(data, scene);
        });
    }
    // Taken after the layers and objects are created, so that the list includes them.
    mapCtx.roots = scene.rootObjects();
    mapCtx.lookup = [byId](const std::string& path) -> GameObject* {
        // "#12" looks up id 12. A path without the mark, or the mark alone, gives null, as does an
        // id that wasn't loaded.
        if (path.size() < 2 || path[0] != '#') return nullptr;
        auto it = byId->find(std::atoi(path.c_str() + 1));
        return it == byId->end() ? nullptr : it->second;
    };
    // Has to come last: an object may refer to one that stands later in the map.
    mapCtx.ResolveAll();
    ctx.fieldName.clear();
}

}  // namespace engine
