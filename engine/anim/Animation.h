// Animation: the engine module that owns the loaded animator controllers and advances every enabled
// animator after routines and delayed calls (frame step 4), so clip events see this frame's Update.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class AnimatorController;
class Engine;

class Animation : public EngineModule {
public:
    explicit Animation(Engine& engine) : engine(engine) {}
    ProfilePhase profilePhase() const override { return ProfilePhase::ANIMATION; }

    /// The controller assets/anim/<name>.json, loaded once; throws LoadError naming file and place.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    /// Drops loaded controllers, so edited files are read again by animators that start later.
    void ForgetControllers() { controllers.clear(); }

    /// Animators join while enabled; they advance in the order they joined.
    void Add(Animator& animator);
    void Remove(Animator& animator);

    void AfterRoutines() override;
    /// Loads the controllers the loaded prefabs play, with their clips' atlases.
    void SceneLoaded(Scene& scene) override;
    /// The scene's animators go (loaded controllers stay: they are assets).
    void SceneUnloading(Scene& scene) override;

private:
    Engine& engine;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::vector<Ref<Animator>> animators;
};

}  // namespace engine
