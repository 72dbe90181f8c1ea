#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

using engine::Json;
namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

struct Level {
    std::string scene;
    Json map;
    Json camera;  // the LevelCamera instance, or null
};

// Every scene that is a level: it names a map and places the level camera.
std::vector<Level> Levels() {
    std::vector<Level> levels;
    for (const auto& entry : fs::directory_iterator(ASSETS / "scenes")) {
        const Json scene = ReadJson(entry.path());
        if (!scene.contains("map")) continue;
        Json camera;
        for (const Json& o : scene.value("objects", Json::array()))
            if (o.value("prefab", "") == "LevelCamera") camera = o;
        if (camera.is_null()) continue;
        levels.push_back({entry.path().stem().string(), ReadJson(ASSETS / scene["map"].get<std::string>()), camera});
    }
    return levels;
}

// The map's tile ids (1-based, as in its layers) whose role in the tileset's source is a damage
// area's look.
std::set<int> HurtingTiles(const Json& map) {
    std::set<int> ids;
    for (const Json& ts : map["tilesets"]) {
        const std::string stem = fs::path(ts["source"].get<std::string>()).stem().string();
        const Json source = ReadJson(ASSETS / "art" / (stem + ".json"));
        int id = ts["firstgid"];
        for (const Json& tile : source["tiles"]) {
            if (tile.value("role", "").find("a damage area's look") != std::string::npos) ids.insert(id);
            ++id;
        }
    }
    return ids;
}

}  // namespace

// The camera is confined to exactly the map: a smaller bound leaves part of the level out of view, a
// larger one shows what lies outside it.
TEST(LevelMaps, TheCameraIsBoundToTheWholeMap) {
    const auto levels = Levels();
    ASSERT_FALSE(levels.empty());
    for (const Level& level : levels) {
        const Json fields = level.camera.value("fields", Json::object());
        ASSERT_TRUE(fields.contains("FollowCamera.boundsMax")) << level.scene;
        EXPECT_EQ(fields["FollowCamera.boundsMax"], Json::array({level.map["width"], level.map["height"]})) << level.scene;
        const Json prefab = ReadJson(ASSETS / "prefabs" / "LevelCamera.json");
        Json boundsMin;
        for (const Json& c : prefab["components"])
            if (c.value("type", "") == "FollowCamera") boundsMin = c.value("boundsMin", Json::array({0, 0}));
        if (fields.contains("FollowCamera.boundsMin")) boundsMin = fields["FollowCamera.boundsMin"];
        EXPECT_EQ(boundsMin, Json::array({0, 0})) << level.scene << ": the map's corner";
    }
}

// Spikes drawn as tiles hurt only where a damage area covers them: every such tile lies under one.
TEST(LevelMaps, EverySpikeTileLiesUnderADamageArea) {
    for (const Level& level : Levels()) {
        const std::set<int> hurting = HurtingTiles(level.map);
        const int width = level.map["width"], tile = level.map["tilewidth"];
        std::vector<Json> areas;
        for (const Json& layer : level.map["layers"])
            for (const Json& o : layer.value("objects", Json::array()))
                if ((o.value("type", "") == "DamageArea" || o.value("type", "") == "Spikes") && o.value("width", 0.0) > 0) areas.push_back(o);
        for (const Json& layer : level.map["layers"]) {
            if (!layer.contains("data")) continue;
            const auto& data = layer["data"];
            for (size_t i = 0; i < data.size(); ++i) {
                if (!hurting.count(data[i].get<int>())) continue;
                const double x = static_cast<double>(i % width) * tile, y = static_cast<double>(i / width) * tile;
                bool covered = false;
                for (const Json& a : areas) {
                    const double ax = a["x"], ay = a["y"], aw = a["width"], ah = a["height"];
                    covered = covered || (ax < x + tile && x < ax + aw && ay < y + tile && y < ay + ah);
                }
                EXPECT_TRUE(covered) << level.scene << ": the spike tile at column " << i % width << ", row " << i / width << " of \""
                                     << layer["name"].get<std::string>() << "\" hurts no one";
            }
        }
    }
}
