#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<const AnimatorController> Animation::Controller(const std::string& name) {
    auto it = controllers.find(name);
    if (it != controllers.end()) return it->second;
    auto loaded = AnimatorController::Load(engine, name);
    controllers[name] = loaded;
    return loaded;
}

void Animation::SceneLoaded(Scene&) {
    // A prefab's animations are read with the scene that can make it, not when its first copy wakes
    // mid-fight. A broken controller is told about by the animator that asks for it.
    auto* renderer = engine.GetModule<Renderer>();
    for (const GameObject* prefab : engine.assets.LoadedPrefabs())
        for (const Animator* animator : prefab->GetComponentsInChildren<Animator>(true)) {
            if (animator->controller.empty()) continue;
            std::shared_ptr<const AnimatorController> asset;
            try {
                asset = Controller(animator->controller);
            } catch (const LoadError&) {
                continue;
            }
            if (!renderer) continue;
            for (const AnimationClip& clip : asset->clips)
                for (const std::string& frame : clip.frames) renderer->atlases().Preload(frame);
        }
}

void Animation::Add(Animator& animator) { animators.emplace_back(animator); }

void Animation::Remove(Animator& animator) {
    for (auto& a : animators)
        if (a.get() == &animator) a.Reset();
}

void Animation::AfterRoutines() {
    const float dt = engine.time.deltaTime();
    // Animators that join during this pass (an event enabling another object) start next frame.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i].get();
        if (a && !a->IsDestroyPending()) engine.Guard(*a, "animation", [&] { a->Advance(dt); });
    }
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
}

void Animation::SceneUnloading(Scene& /*scene*/) { animators.clear(); }

}  // namespace engine
