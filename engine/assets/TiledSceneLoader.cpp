#include "engine/assets/TiledSceneLoader.h"

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectLoader.h"
#include "engine/assets/TiledMap.h"
#include "engine/assets/TileLayerBuilder.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

Json ColorJson(const std::string& text, LoadContext& ctx) {
    std::optional<Color> c = ParseTiledColor(text);
    if (!c) ctx.Fail("colour '" + text + "' is not #RRGGBB or #AARRGGBB");
    return Json::array({c->r, c->g, c->b, c->a});
}

// A custom property as the value the field loader reads.
Json PropertyValue(const TiledProperty& p, const TiledMap& map, LoadContext& ctx) {
    if (p.type == "object") {
        if (!p.value->is_number_integer()) ctx.Fail("object property '" + p.name + "' holds no object id");
        int id = p.value->get<int>();
        return id == 0 ? Json(nullptr) : Json("#" + std::to_string(id));
    }
    if (p.type == "color") return ColorJson(p.value->get<std::string>(), ctx);
    if (p.type == "file") {
        // Tiled writes files relative to the map; assets are named from the asset root.
        std::filesystem::path base = std::filesystem::path(map.file).parent_path();
        return (base / p.value->get<std::string>()).lexically_normal().generic_string();
    }
    return *p.value;
}

Json InstanceFor(const TiledObject& obj, const TiledMap& map, LoadContext& ctx) {
    Json data = Json::object();
    if (!obj.type.empty()) data["prefab"] = obj.type;
    data["name"] = !obj.name.empty() ? obj.name : (!obj.type.empty() ? obj.type : "Object " + std::to_string(obj.id));
    // Tile objects are anchored at their bottom-left corner; areas sit at their centre.
    Vector2 at = obj.gid || obj.point ? map.ToWorld(obj.x, obj.y) : map.ToWorld(obj.x + obj.width / 2, obj.y + obj.height / 2);
    data["position"] = Json::array({at.x, at.y});
    if (obj.rotation != 0) data["rotation"] = -obj.rotation;  // Tiled turns clockwise
    if (!obj.visible) data["active"] = false;
    Json fields = Json::object();
    for (const TiledProperty& p : obj.properties) {
        ctx.fieldName = p.name;
        if (p.name == "tag" || p.name == "layer" || p.name == "active") {
            data[p.name] = *p.value;
        } else if (p.name.find('.') != std::string::npos) {
            fields[p.name] = PropertyValue(p, map, ctx);
        } else {
            ctx.Fail("unknown property '" + p.name + "' (fields are written \"Component.field\")");
        }
    }
    ctx.fieldName.clear();
    if (!fields.empty()) {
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
    for (const TiledTileLayer& layer : map.tileLayers) {
        mapCtx.objectName = "layer " + layer.name;
        GameObject& object = scene.CreateGameObject(layer.name);
        BuildTileLayer(object, map, layer, mapCtx);
    }

    auto byId = std::make_shared<std::map<int, GameObject*>>();
    ObjectLoader loader(engine, mapCtx);
    for (const TiledObject& obj : map.objects) {
        mapCtx.objectName = obj.name.empty() ? obj.type : obj.name;
        Json data = InstanceFor(obj, map, mapCtx);
        (*byId)[obj.id] = &loader.Load(data, scene);
    }
    mapCtx.roots = scene.rootObjects();
    mapCtx.lookup = [byId](const std::string& path) -> GameObject* {
        if (path.size() < 2 || path[0] != '#') return nullptr;
        auto it = byId->find(std::atoi(path.c_str() + 1));
        return it == byId->end() ? nullptr : it->second;
    };
    mapCtx.ResolveAll();
    ctx.fieldName.clear();
}

}  // namespace engine
