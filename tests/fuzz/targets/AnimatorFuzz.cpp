// An animation controller asset as the input.
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldCodec.h"
#include "engine/runtime/Engine.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

bool LoadAnimatorBytes(std::string_view bytes) {
    engine::Engine& engine = FuzzEngine();
    WriteAsset("anim/Fuzzed.json", bytes);
    try {
        auto controller = engine::AnimatorController::Load(engine, "Fuzzed");
        // What an animator asks of every state once it plays.
        for (const engine::AnimatorState& state : controller->states) {
            (void)controller->LengthOf(state);
            (void)controller->ClipOf(state);
        }
        return true;
    } catch (const engine::LoadError&) {
        return false;
    }
}

}  // namespace fuzz
