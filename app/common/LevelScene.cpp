/*
 * Builds scene data for a Tiled map by looking at what the map holds and adding prefab entries for
 * the standard pieces it lacks. LevelMapReference comes first, turning a path into a reference the
 * assets can open; LevelSceneData then loads the map through it. WhatTheMapHolds collects names,
 * prefabs and tags into sets, and the optional pieces are decided against those sets.
 */
#include "app/common/LevelScene.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/TiledMap.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// What a map brings of its own: its objects' names and prefabs, and the tags in those prefabs.
struct MapHolds {
    std::set<std::string> names, prefabs, tags;

    // A piece counts as present under either its object name or its prefab, so a renamed instance
    // is still recognised.
    bool Any(const std::string& name) const { return names.count(name) || prefabs.count(name); }
};

// Walks the whole prefab, because a tag that matters may sit on a child and not on the root.
void CollectTags(const engine::GameObject& object, std::set<std::string>& tags) {
    tags.insert(object.tag);
    for (const engine::Transform* child : object.transform().children()) CollectTags(child->gameObject(), tags);
}

MapHolds WhatTheMapHolds(engine::Engine& engine, const engine::TiledMap& map) {
    MapHolds holds;
    for (const engine::TiledObject& obj : map.objects) {
        holds.names.insert(obj.name);
        // A tag set on the map object is added beside the prefab's own tags and does not replace
        // them, so both count as present. A value that is not a string is ignored.
        if (const engine::TiledProperty* tag = engine::FindProperty(obj.properties, "tag"); tag && tag->value->is_string())
            holds.tags.insert(tag->value->get<std::string>());
        // An object's type counts only when a prefab of that name exists; other types are passed
        // over here.
        if (obj.type.empty() || !engine.assets.HasPrefab(obj.type)) continue;
        holds.prefabs.insert(obj.type);
        try {
            CollectTags(engine.assets.Prefab(obj.type), holds.tags);
        } catch (const engine::LoadError&) {
            // The map's own loading names what is wrong with the prefab.
        }
    }
    return holds;
}

const engine::TiledObject* FindSpawn(const engine::TiledMap& map) {
    for (const engine::TiledObject& obj : map.objects)
        if (obj.name == "SpawnPoint") return &obj;
    return nullptr;
}

}  // namespace

// A path such as maps/ice.tmx gives the name ice.
std::string LevelSceneName(const std::string& mapPath) { return fs::path(mapPath).stem().string(); }

std::string LevelMapReference(engine::Engine& engine, const std::string& mapPath) {
    std::error_code failed;
    // The error code keeps the file system calls from throwing their own exceptions, so callers
    // have just LoadError to expect for a missing or unreadable path.
    if (!fs::is_regular_file(mapPath, failed)) throw engine::LoadError(mapPath + ": there is no such map file");
    const fs::path full = fs::weakly_canonical(fs::absolute(mapPath, failed), failed);
    if (failed) throw engine::LoadError(mapPath + ": cannot be read (" + failed.message() + ")");
    // The path is made absolute and canonical first, so that relative parts and links do not hide
    // that a file lies inside the assets. An unchanged answer means it lies outside, and its
    // folder has to be let in.
    const std::string asAsset = engine.assets.AssetPath(full.string());
    if (asAsset != full.string()) return asAsset;
    engine.assets.AllowFolder(full.parent_path());
    return full.generic_string();
}

engine::Json LevelSceneData(engine::Engine& engine, const std::string& sceneName, const std::string& mapRef) {
    using engine::Json;
    engine::TiledMap map;
    try {
        map = engine::TiledMap::Load(engine.assets, mapRef);
    } catch (const engine::LoadError& e) {
        // A tileset or template the map names may fail on its own; say which map named it.
        const std::string what = e.what();
        // A message that already starts with the map's reference is passed on as it is, so the
        // name does not appear twice.
        if (what.rfind(mapRef, 0) == 0) throw;
        throw engine::LoadError(mapRef + ": " + what);
    }
    const MapHolds holds = WhatTheMapHolds(engine, map);
    Json objects = Json::array();
    // The controller's fields point at other objects by name, so the camera and player added below
    // must go by the names LevelCamera and Player.
    if (!holds.Any("GameController")) {
        objects.push_back({{"prefab", "GameController"},
                           {"fields",
                            {{"GameController.model", {{"spawnPoint", "SpawnPoint"}, {"virtualCamera", "LevelCamera"}, {"player", "Player"}}},
                             {"GameController.playerController", "Player"},
                             {"SceneController.currentScene", sceneName}}}});
    }
    // Judged by tag, so a camera of any name in the map keeps the standard one out. One tile is
    // one world unit: a map of 200 by 30 tiles sets boundsMax to (200, 30), while the lower bound
    // stays as the prefab has it.
    if (!holds.tags.count("MainCamera")) {
        const engine::Vector2 size{static_cast<float>(map.width), static_cast<float>(map.height)};
        objects.push_back({{"prefab", "LevelCamera"},
                           {"fields", {{"FollowCamera.follow", "Player"}, {"FollowCamera.lookAt", "Player"}, {"FollowCamera.boundsMax", {size.x, size.y}}}}});
    }
    if (!holds.Any("DoubleJumpEffect")) objects.push_back({{"prefab", "DoubleJumpEffect"}});
    if (!holds.tags.count("HealthBar")) objects.push_back({{"prefab", "Hud"}});
    if (!holds.tags.count("Joystick")) objects.push_back({{"prefab", "TouchControls"}});
    // A blacksmith in the map needs the shop screen the chain levels carry.
    if (holds.tags.count("NpcShop") && !holds.tags.count("ShopCanvas")) objects.push_back({{"prefab", "ShopCanvas"}});
    if (!holds.tags.count("Player")) {
        // A spawn point is required only when the map brings no player of its own. Half the size
        // is added to reach the centre: an area at x = 32 with width 16 gives 40, and a point has
        // no size to add.
        const engine::TiledObject* spawn = FindSpawn(map);
        if (!spawn)
            throw engine::LoadError(map.file + ": the map has no player and no object named 'SpawnPoint' to start one at (a point object)");
        // A point where it is; an area at its centre.
        const engine::Vector2 at = map.ToWorld(spawn->x + spawn->width / 2, spawn->y + spawn->height / 2);
        objects.push_back({{"prefab", "Player"}, {"name", "Player"}, {"position", {at.x, at.y}}});
    }
    // Added whatever the map holds, as an object of its own, because LevelSession looks for the
    // panel among the scene's root objects.
    objects.push_back({{"prefab", "ErrorPanel"}});
    return Json{{"map", mapRef}, {"objects", std::move(objects)}};
}

}  // namespace app
