/*
 * Checks Tiled maps at two stages: as TiledMap reads them, and as the game objects, tilemaps and
 * colliders a scene builds from them. The expected positions fix the change from Tiled's downward
 * y to the world's upward y, and where each kind of object has its origin. Good maps come from the
 * fixture assets, while broken ones are written one after another to a scratch folder and loaded
 * through a small scene that names the map. Each of those must fail with a LoadError naming the
 * map file and the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/TiledMap.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "engine/core/FieldCodec.h"
#include "game/mechanics/GameController.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using testing_support::MakeTestEngine;

TEST(TiledMap, ReadsLayersTilesetsAndTemplates) {
    auto e = MakeTestEngine();
    TiledMap map = TiledMap::Load(e->assets, "levels/Yard.tmj");
    ASSERT_EQ(map.tileLayers.size(), 1u);
    const TiledTileLayer& ground = map.tileLayers[0];
    // Tiled keeps flip flags in the top bits of a 32-bit tile id, so tile 1 flipped horizontally
    // is stored as 2147483649. Left in, they would point far outside any tileset.
    EXPECT_EQ(ground.At(0, 2), 1u) << "flip bits cleared";
    EXPECT_EQ(ground.At(2, 2), 3u);
    // Id 0 marks an empty cell, so real tiles start at 1.
    EXPECT_EQ(ground.At(0, 0), 0u);
    ASSERT_EQ(map.objects.size(), 4u);
    const TiledObject& overhead = map.objects[1];
    EXPECT_EQ(overhead.type, "Lamp") << "from the template";
    EXPECT_FLOAT_EQ(overhead.width, 16);
    // Values from the template and from the object end up in one list, which is why the check
    // below looks the property up by name and not by position.
    ASSERT_EQ(overhead.properties.size(), 2u);
    EXPECT_FLOAT_EQ(FindProperty(overhead.properties, "AudioSource.volume")->value->get<float>(), 0.9f) << "the object's own value wins";
    const TiledObject& floorLamp = map.objects[2];
    // A gid other than 0 marks a tile object, which is what lets its type come from the tileset.
    EXPECT_EQ(floorLamp.gid, 4u);
    EXPECT_EQ(floorLamp.type, "Lamp") << "a tile object takes its tile's class";
    EXPECT_EQ(map.objects[3].type, "Hub") << "'class' reads like 'type'";
    Vector2 top = map.ToWorld(0, 0);
    EXPECT_FLOAT_EQ(top.y, 3) << "Tiled's y points down";
}

TEST(TiledMap, SceneObjectsComeFromTheMap) {
    auto e = MakeTestEngine();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Yard")) << e->log.Lines().back().text;
    EXPECT_EQ(e->log.WarningCount(), 0);
    GameObject* spawn = e->Find("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(spawn->transform().position().y, 1);

    GameObject* lamp = e->Find("Floor lamp");
    ASSERT_NE(lamp, nullptr);
    // No half-size shift is added for these, unlike the area checked next, whose position moves
    // from its corner to its middle.
    EXPECT_FLOAT_EQ(lamp->transform().position().x, 2) << "tile objects sit on their bottom-left corner";
    EXPECT_FLOAT_EQ(lamp->transform().position().y, 0);
    EXPECT_FLOAT_EQ(lamp->GetComponent<AudioSource>()->volume, 0.1f);

    GameObject* overhead = e->Find("Overhead");
    EXPECT_FLOAT_EQ(overhead->transform().position().x, 1.5f) << "areas sit at their centre";
    EXPECT_FLOAT_EQ(overhead->transform().position().y, 2.5f);
    EXPECT_TRUE(overhead->GetComponent<AudioSource>()->loop);

    GameObject* hub = e->Find("GameController");
    EXPECT_EQ(hub->tag, "Finish");
    // Tiled's angles run clockwise. With z counted the other way, a quarter turn in Tiled reads as
    // 360 - 90 = 270. The tolerance absorbs rounding in the angle conversion.
    EXPECT_NEAR(hub->transform().eulerAngles().z, 270, 1e-3f);
    auto* controller = hub->GetComponent<Platformer::Mechanics::GameController>();
    // Tiled stores such a property as an object id; the loader has to find that object and then
    // the component of the field's type on it.
    EXPECT_EQ(controller->audioSource.get(), overhead->GetComponent<AudioSource>()) << "object properties become references";

    GameObject* ground = e->Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer, e->layers.NameToLayer("Ground"));
    auto* tiles = ground->GetComponent<Tilemap>();
    ASSERT_NE(tiles, nullptr);
    // Cells hold the tileset index plus one, with 0 for empty, hence the - 1. The cell looked up
    // here must therefore be a filled one.
    EXPECT_EQ(tiles->tileset[static_cast<size_t>(tiles->GetTile(2, 2) - 1)], "test_solid/halves") << "tiles are the atlas sprites at their cells";
    EXPECT_EQ(tiles->GetTile(1, 1), 0);
    // The two components count rows in opposite directions. The Tilemap keeps the map's order, row
    // 0 at the top, with its origin on the top edge at y 3; the collider counts up from its origin
    // at y 0, so its row 0 is the map's last row.
    EXPECT_FLOAT_EQ(tiles->origin.y, 3);
    auto* solid = ground->GetComponent<TilemapCollider2D>();
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(solid->IsSolid(3, 0)) << "the bottom row is solid";
    EXPECT_FALSE(solid->IsSolid(3, 1));
    EXPECT_FLOAT_EQ(solid->origin().y, 0);
    EXPECT_NE(e->Find("Sky"), nullptr) << "the scene's own objects are there too";
}

TEST(TiledMap, BadMapsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* map;
        const char* expected;
    };
    // Several rows look harmless once a number is cut or multiplied. A width and height of -1 give
    // a product of 1, which matches the single tile supplied; 1099511627777 is 2^40 + 1 and
    // becomes tile 1 in 32 bits; 4294967296 becomes object id 0. The checks must therefore come
    // before any narrowing or size arithmetic.
    const Case cases[] = {
        {R"({"width":2,"height":1,"tilewidth":16,"tileheight":16,"layers":[{"type":"tilelayer","name":"G","width":2,"height":1,"data":[1]}]})",
         "has 1 tiles for a 2x1 grid"},
        {R"({"width":2,"height":1,"infinite":true})", "infinite maps are not supported"},
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":1,"type":"Lamp","x":0,"y":0,"properties":[{"name":"volume","type":"float","value":1}]}]}]})",
         "unknown property 'volume'"},
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":1,"type":"Hub","x":0,"y":0,"properties":[{"name":"GameController.coinText","type":"object","value":9}]}]}]})",
         "dangling reference '#9'"},
        {R"({"width":1,"height":1,"layers":[{"type":"tilelayer","name":"G","width":1,"height":1,"data":[0],"properties":[{"name":"tag","type":"string","value":"Lava"}]}]})",
         "unknown tag 'Lava'"},
        // Sizes and ids that would wrap, truncate or ask for gigabytes.
        {R"({"width":2,"height":1,"layers":[{"type":"tilelayer","name":"G","width":-1,"height":-1,"data":[1]}]})",
         "layer 'G', field 'width': is out of range (1 to 4096)"},
        {R"({"width":10000,"height":10000,"layers":[]})", "is larger than a level may be"},
        {R"({"width":2,"height":1,"tilewidth":1.5,"layers":[]})", "field 'tilewidth': must be a whole number"},
        {R"({"width":1,"height":1,"layers":[{"type":"tilelayer","name":"G","data":[1099511627777]}]})",
         "layer 'G', field 'data': tile ids are whole numbers from 0 to 4294967295"},
        {R"({"width":1,"height":1,"layers":[{"type":"tilelayer","name":"G","data":["1"]}]})", "layer 'G', field 'data'"},
        // Wrong types name the layer, the object and the field instead of a bare parser message.
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":3,"name":"Bob","type":"Lamp","x":"left"}]}]})",
         "layer 'O', object 3 'Bob', field 'x': must be a number"},
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":3,"type":"Lamp","visible":"yes"}]}]})",
         "layer 'O', object 3, field 'visible': must be true or false"},
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":3,"gid":-4}]}]})",
         "object 3, field 'gid': tile ids are whole numbers"},
        {R"({"width":1,"height":1,"layers":{"type":"group"}})", "field 'layers': must be a list"},
        {R"({"width":1,"height":1,"layers":[7]})", "a layer: must be a JSON object"},
        {R"({"width":1,"height":1,"layers":[{"type":"objectgroup","name":"O","objects":[{"id":1,"type":"Hub","properties":[{"name":"GameController.coinText","type":"object","value":4294967296}]}]}]})",
         "holds no object id"},
    };
    // A scratch asset folder of its own, so the fixtures stay untouched.
    namespace fs = std::filesystem;
    const testing_support::TempDir scratch("frostbound-tiled-broken");
    const fs::path& root = scratch.path;
    fs::create_directories(root / "levels");
    // The 'Lamp' and 'Hub' rows need their prefabs, or they would fail on a missing prefab before
    // reaching the fault under test. Without the recursive option, only files directly in the
    // folder are copied.
    fs::copy(testing_support::FixtureAssets() + "/prefabs", root / "prefabs");
    // Group layers nested far deeper than any map: refused before the reader's stack runs out.
    std::string nested;
    for (int i = 0; i < 3000; ++i) nested += R"({"type":"group","name":"g","layers":[)";
    for (int i = 0; i < 3000; ++i) nested += "]}";
    // Case stores a bare pointer, so this string has to outlive the vector that takes its c_str()
    // below.
    const std::string deepGroups = R"({"width":1,"height":1,"layers":[)" + nested + "]}";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({deepGroups.c_str(), "group layers nest deeper than 16 levels"});
    for (const Case& c : all) {
        // The same file name is rewritten for each row, so a new engine makes sure nothing read
        // for the previous map is used again.
        auto e = MakeTestEngine(root.string());
        std::ofstream(root / "levels" / "Broken.tmj") << c.map;
        try {
            // The scene holds nothing but the map's path. The error must still name the .tmj,
            // where the fault lies, and not the scene file passed here.
            e->assets.BuildScene("Broken", Json::parse(R"({"map": "levels/Broken.tmj"})"), "scenes/Broken.json");
            ADD_FAILURE() << c.map;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find("levels/Broken.tmj"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// A rectangle is the object's box: its BoxCollider2D covers what Tiled shows, turned or not and
// whatever the prefab's scale, unless properties set the box; points and other shapes keep the
// prefab's box.
TEST(TiledMap, RectanglesSizeTheBoxCollider) {
    auto e = MakeTestEngine();
    auto scene = e->assets.BuildScene("Zones", Json::parse(R"({"map": "levels/Zones.tmj"})"), "scenes/Zones.json");
    struct Case {
        const char* name;
        Vector2 size, offset, centre, extents;
    };
    // Size and offset are in the object's own space, centre and extents in the world, and the
    // numbers imply a prefab scale of 2 by 1. 'Wide' is 1.5 * 2 = 3 units wide, so its x extent is
    // 1.5. 'Marker' keeps the prefab's offset of 0.5, which moves its centre 1 unit right of the
    // object. 'Tilted' is 2 by 1 before a quarter turn, which swaps its extents to 0.5 and 1.
    const Case cases[] = {
        {"Wide", {1.5f, 1}, {0, 0}, {2.5f, 1.5f}, {1.5f, 0.5f}},
        {"Sized", {0.5f, 0.25f}, {0.25f, 0}, {1.5f, 0.5f}, {0.5f, 0.125f}},
        {"Marker", {1, 1}, {0.5f, 0.5f}, {1.5f, 2}, {1, 0.5f}},
        {"Tilted", {1, 1}, {0, 0}, {-0.5f, 1}, {0.5f, 1}},  // Tiled turns it about its top-left corner
        {"Round", {1, 1}, {0.5f, 0.5f}, {2, 1.5f}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        // This lookup finds a zone whether it is active or not, so the box checks do not depend on
        // that.
        GameObject* zone = scene->FindIncludingInactive(c.name);
        ASSERT_NE(zone, nullptr) << c.name;
        const auto& box = *zone->GetComponent<BoxCollider2D>();
        // Size and offset are compared exactly, while the bounds get a tolerance because they have
        // been through scale and rotation.
        EXPECT_EQ(box.size, c.size) << c.name;
        EXPECT_EQ(box.offset, c.offset) << c.name;
        const Bounds b = box.bounds();
        EXPECT_NEAR(b.center.x, c.centre.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.center.y, c.centre.y, 1e-4f) << c.name;
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f) << c.name;
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f) << c.name;
    }
}
