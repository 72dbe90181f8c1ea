// A scene file as the input, built for play and then checked the way the level checker does; the
// same bytes as a prefab file, checked. Objects inline and prefab instances both go through the
// object loader.
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/runtime/Engine.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

bool LoadSceneBytes(std::string_view bytes) {
    engine::Engine& engine = FuzzEngine();
    WriteAsset("scenes/Fuzzed.json", bytes);
    bool loaded = true;
    try {
        engine.assets.LoadScene("Fuzzed");
    } catch (const engine::LoadError&) {
        loaded = false;
    }
    try {
        std::vector<std::string> problems;
        engine.assets.LoadScene("Fuzzed", &problems);
    } catch (const engine::LoadError&) {
    }
    // Checking keeps no template, and the file is gone before the next scene could name it, so
    // one input never changes what the next one loads.
    WriteAsset("prefabs/Fuzzed.json", bytes);
    engine.assets.CheckPrefab("Fuzzed");
    RemoveAsset("prefabs/Fuzzed.json");
    return loaded;
}

}  // namespace fuzz
