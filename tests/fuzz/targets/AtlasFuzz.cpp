// An atlas data file as the input; the image it names is read from the scratch folder (the game's
// atlases and the fixtures' small test_solid.png).
#include "engine/core/FieldCodec.h"
#include "engine/render/Atlas.h"
#include "engine/runtime/Engine.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

bool LoadAtlasBytes(std::string_view bytes) {
    engine::Engine& engine = FuzzEngine();
    WriteAsset("art/atlases/fuzzed.json", bytes);
    try {
        engine::Atlas atlas = engine::Atlas::Load(engine.assets, "fuzzed");
        // Every sprite must lie inside the decoded pixels: read each one's corners.
        unsigned sum = 0;
        for (const auto& [name, sprite] : atlas.sprites) {
            if (sprite.w <= 0 || sprite.h <= 0) continue;
            for (int y : {sprite.y, sprite.y + sprite.h - 1})
                for (int x : {sprite.x, sprite.x + sprite.w - 1})
                    sum += atlas.rgba.at((static_cast<size_t>(y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(x)) * 4);
        }
        (void)sum;
        return true;
    } catch (const engine::LoadError&) {
        return false;
    }
}

}  // namespace fuzz
