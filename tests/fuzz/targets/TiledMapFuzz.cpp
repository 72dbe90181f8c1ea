// A Tiled map as the input, built into a level the way a scene file's "map" builds it: once for
// play and once the way the level checker does, which goes on past each problem. The scene holds
// the map alone, so a shipped level's references to its scene's own objects (the camera, the
// player) stop the first build; the checking build still walks all of the map.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/runtime/Engine.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

bool LoadTiledMapBytes(std::string_view bytes) {
    // Beside the shipped maps, so the tilesets and templates they name are found.
    WriteAsset("levels/Fuzzed.tmj", bytes);
    engine::Engine& engine = FuzzEngine();
    const engine::Json scene = {{"map", "levels/Fuzzed.tmj"}};
    bool loaded = true;
    try {
        engine.assets.BuildScene("Fuzzed", scene, "scenes/Fuzzed.json");
    } catch (const engine::LoadError&) {
        loaded = false;
    }
    try {
        std::vector<std::string> problems;
        engine.assets.BuildScene("Fuzzed", scene, "scenes/Fuzzed.json", &problems);
    } catch (const engine::LoadError&) {
    }
    return loaded;
}

}  // namespace fuzz
