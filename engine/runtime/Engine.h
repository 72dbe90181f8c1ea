// Engine: the runtime that owns time, chance, the log, the type registry, the assets, the active
// scene and the modules, and runs the frame loop in the order gameplay relies on:
//   1 poll input; 2 fixed steps (FixedUpdate, physics, contact callbacks); 3 Start, Update;
//   4 routines and delayed calls, animators; 5 LateUpdate, draw, OnGUI; 6 destructions, scene load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/CloneContext.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/input/Input.h"

namespace engine {

class Behaviour;
class SettingsStore;

struct EngineOptions {
    /// Folder that every asset path resolves inside; empty means the game's own, found from the
    /// running program (engine/assets/AssetFolder.h).
    std::string assetRoot;
    std::uint32_t seed = 1;
    /// Echo log lines to stderr.
    bool echoLog = true;
    /// The saved-progress file; empty means the user's data folder, ":memory:" keeps nothing.
    std::string settingsPath;
    /// The options file (volumes, window, controls); empty means "options.db" beside the progress
    /// file, and in memory when progress is.
    std::string optionsPath;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time time;
    /// Starts each scene from the engine's seed, so a level plays the same whether it is loaded on its
    /// own or reached through the chain.
    Random random;
    /// Draws of looks and sounds only (flicker, jolts, animation phases), seeded like `random` but
    /// apart from it, so adding a torch to a level never changes a fight's rolls.
    Random cosmeticRandom;
    Log log;
    Layers layers;
    TypeRegistry types;
    AssetDatabase assets;
    SceneManager sceneManager;
    RoutineRunner routines;
    Input input;
    /// Where frame time goes, by subsystem (off unless a benchmark or `--stats` switches it on).
    FrameProfile profile;

    Scene& activeScene() { return *scene; }
    /// The saved-progress store, opened on first use.
    SettingsStore& settings();
    /// The player's options (not progress), in their own store, opened on first use.
    SettingsStore& options();
    /// Where the options live for a given progress file (see EngineOptions::optionsPath).
    static std::string OptionsPathBeside(const std::string& settingsPath);

    /// Runs one frame of `realDelta` seconds (capped at time.maximumDeltaTime).
    void Frame(float realDelta);
    void RunFrames(int count, float realDelta);

    /// Deep copy of `original` and its children into the active scene, references inside remapped.
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Copies `original` into `into` without waking it (scene loading builds whole scenes this way).
    GameObject& CloneAsleep(const GameObject& original, Scene& into, Transform* parent = nullptr);
    /// Destroys an object (with its children) or a component at the end of the frame, or after `delay` s of game time.
    void Destroy(Object& target, float delay = 0);

    GameObject* Find(const std::string& nameOrPath) const { return scene->Find(nameOrPath); }
    GameObject* FindWithTag(const std::string& tag) const { return scene->FindWithTag(tag); }
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const { return scene->FindGameObjectsWithTag(tag); }
    /// The T on the first active object tagged `tag`, or null.
    template <class T>
    T* FindComponentWithTag(const std::string& tag) const {
        GameObject* found = FindWithTag(tag);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// Modules are called in the order they were added.
    template <class M, class... A>
    M& AddModule(A&&... args) {
        auto module = std::make_unique<M>(std::forward<A>(args)...);
        M& ref = *module;
        modules.push_back({std::type_index(typeid(M)), std::move(module)});
        return ref;
    }
    template <class M>
    M* GetModule() const {
        for (const auto& m : modules)
            if (m.type == std::type_index(typeid(M))) return static_cast<M*>(m.module.get());
        return nullptr;
    }

    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    /// See Scene::structureVersion.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }

    /// Replaces the active scene with `next` now (the old one is torn down whole). Used by the scene manager.
    void SwapScene(std::unique_ptr<Scene> next);
    /// True while hooks of a scene may be on the stack: inside Frame, or while a scene is swapped
    /// (a scene cannot be swapped then; loads wait for the end of the frame).
    bool AreHooksRunning() const { return inFrame || swapping; }

    // Lifecycle plumbing used by GameObject, Component and Scene.
    void OnActivationChanged(GameObject& root);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);
    /// Calls a hook, logging (not propagating) what it throws, so one bad behaviour cannot stop the game.
    template <class F>
    void Guard(const Object& where, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookFailure(where, hook, e.what());
        }
    }

private:
    struct ModuleEntry {
        std::type_index type;
        std::unique_ptr<EngineModule> module;
    };
    struct DelayedDestroy {
        std::shared_ptr<Lifeline> target;
        double due;
    };

    void RunFrameHooks(float realDelta);
    void WakeSubtree(GameObject& object);
    void SleepSubtree(GameObject& object);
    void Enable(Component& component);
    void Disable(Component& component);
    void EnsureStarted(Behaviour& behaviour);
    void ProcessDestroys();
    void DestroyNow(Object& target);
    void FreeLeavingObjects();
    void ReportHookFailure(const Object& where, const char* hook, const char* what);
    GameObject& CloneTree(const GameObject& original, Scene& into, Transform* parent, CloneContext& ctx,
                          std::vector<std::pair<const Component*, Component*>>& componentPairs);
    template <class F>
    void ForEachBehaviour(F&& f);

    std::unique_ptr<Scene> scene;
    std::vector<ModuleEntry> modules;
    std::vector<Behaviour*> behaviours;  // awake behaviours of the live scene; null once freed
    std::vector<std::shared_ptr<Lifeline>> destroyQueue;
    std::vector<std::shared_ptr<Lifeline>> destroyBatch;  // the queue being processed; both keep their room
    std::vector<GameObject*> leavingObjects;  // destroyed in this batch, freed at its end
    std::vector<DelayedDestroy> delayedDestroys;
    // Room kept between instantiations (see CloneAsleep).
    CloneContext cloneCopies;
    std::vector<std::pair<const Component*, Component*>> clonePairs;
    std::uint64_t structureVersion_ = 1;
    bool quitRequested = false;
    bool inFrame = false;
    bool swapping = false;
    bool tearingDown = false;  // the old scene's objects are retired but not yet freed
    std::string settingsPath;
    std::uint32_t seed;
    std::unique_ptr<SettingsStore> settingsStore;
    std::string optionsPath;
    std::unique_ptr<SettingsStore> optionsStore;
};

}  // namespace engine
