/*
 * Checks the generated tileset files end to end against the tile-layer builder. The atlas folder
 * is copied into a temporary asset root, next to one map that lays every tile of every tileset in
 * a single row. That map is loaded as a scene and the Tilemap it yields is read back cell by cell.
 * The id ranges given out while writing the map are kept, since they also tell which column must
 * show which tile.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/Tilemap.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path ATLASES = fs::path(FROSTBOUND_SOURCE_DIR) / "assets" / "art" / "atlases";

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

}  // namespace

// Every tileset the art pipeline writes works in a Tiled map through the tile-layer builder: one map
// uses them all side by side (each level uses one, a map may mix several), and tile id i of each
// shows that tileset's sprite "<prefix>_<i>", the tile the source lists i-th.
TEST(TilesetAssets, EveryTilesetDrawsItsOwnTilesInAMap) {
    // The process id keeps runs side by side apart. Leftovers are removed first because a failed
    // ASSERT returns before the removal at the end.
    const fs::path root = fs::temp_directory_path() / ("frostbound-tilesets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "art");
    fs::create_directories(root / "levels");
    fs::create_directories(root / "scenes");
    fs::copy(ATLASES, root / "art" / "atlases");

    struct Set {
        std::string atlas;
        int firstGid, count;
    };
    std::vector<Set> sets;
    Json tilesets = Json::array();
    // Ids start at 1 because 0 marks an empty cell in a Tiled map. Tilesets of 3 and 5 tiles would
    // get first ids 1 and 4 and leave this at 9, for a map 8 wide.
    int next = 1;
    for (const auto& entry : fs::directory_iterator(ATLASES)) {
        if (entry.path().extension() != ".tsj") continue;
        const Json tsj = ReadJson(entry.path());
        const std::string atlas = entry.path().stem().string();
        const int count = tsj.at("tilecount");
        EXPECT_EQ(tsj.at("image"), atlas + ".png") << atlas;
        EXPECT_EQ(ReadJson(ATLASES / (atlas + ".json")).at("sprites").size(), static_cast<size_t>(count))
            << atlas << ": a sprite for every tile";
        sets.push_back({atlas, next, count});
        tilesets.push_back({{"firstgid", next}, {"source", "../art/atlases/" + entry.path().filename().string()}});
        next += count;
    }
    ASSERT_GE(sets.size(), 4u) << "winter, high-mountain, cave and dungeon tilesets";
    Json data = Json::array();
    for (int gid = 1; gid < next; ++gid) data.push_back(gid);
    const Json map = {
        {"width", next - 1},
        {"height", 1},
        {"tilewidth", 16},
        {"tileheight", 16},
        {"tilesets", tilesets},
        {"layers", Json::array({{{"type", "tilelayer"}, {"name", "Tiles"}, {"width", next - 1}, {"height", 1}, {"data", data}}})}};
    std::ofstream(root / "levels" / "All.tmj") << map.dump();
    std::ofstream(root / "scenes" / "All.json") << R"({"map": "levels/All.tmj"})";

    auto e = testing_support::MakeTestEngine(root.string());
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("All")) << e->log.Lines().back().text;
    EXPECT_EQ(e->log.WarningCount(), 0);
    GameObject* layer = e->Find("Tiles");
    ASSERT_NE(layer, nullptr);
    auto* tiles = layer->GetComponent<Tilemap>();
    ASSERT_NE(tiles, nullptr);
    for (const Set& s : sets)
        for (int local = 0; local < s.count; ++local) {
            // Id g stands in column g - 1, so tile `local` of this set is at firstGid - 1 + local.
            const int id = tiles->GetTile(s.firstGid - 1 + local, 0);
            ASSERT_GT(id, 0) << s.atlas << " tile " << local;
            const std::string& sprite = tiles->tileset.at(static_cast<size_t>(id - 1));
            // The underscore is part of the match: a bare "1" would also accept a sprite ending in
            // "_11".
            const std::string suffix = "_" + std::to_string(local);
            EXPECT_EQ(sprite.rfind(s.atlas + "/", 0), 0u) << sprite;
            EXPECT_TRUE(sprite.size() > suffix.size() && sprite.compare(sprite.size() - suffix.size(), suffix.size(), suffix) == 0)
                << s.atlas << " tile " << local << " shows " << sprite;
        }
    e.reset();
    fs::remove_all(root);
}
