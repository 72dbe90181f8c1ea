#include "engine/core/SceneManager.h"

#include "engine/runtime/Engine.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

bool SceneManager::Exists(const std::string& name) const {
    return builders.count(name) > 0 || engine.assets.SceneFileExists(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) return Fail(name, "there is no scene named '" + name + "'", "scene: there is no scene named '" + name + "'");
    pending = name;
    return true;
}

void SceneManager::ProcessPendingLoad() {
    if (pending.empty()) return;
    std::string name = std::move(pending);
    pending.clear();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (engine.AreHooksRunning()) {
        // Tearing the scene down now would free the very object whose hook asked for it.
        engine.log.Warning("scene: '" + name + "' was asked for in the middle of a frame; it loads at the end of the frame");
        return LoadScene(name);
    }
    std::unique_ptr<Scene> next;
    try {
        // The new scene is built whole, asleep, before the old one goes: a scene that fails to load leaves the old one running.
        if (auto it = builders.find(name); it != builders.end()) {
            next = std::make_unique<Scene>(engine, name);
            it->second(*next);
        } else if (engine.assets.SceneFileExists(name)) {
            next = engine.assets.LoadScene(name);
        } else {
            return Fail(name, "there is no scene named '" + name + "'", "scene: there is no scene named '" + name + "'");
        }
    } catch (const std::exception& e) {
        return Fail(name, e.what(), std::string("scene: cannot load '") + name + "': " + e.what());
    }
    engine.SwapScene(std::move(next));
    return true;
}

bool SceneManager::Fail(const std::string& name, const std::string& error, const std::string& logText) {
    lastError = error;
    // While going to the fallback, the failure the player should hear of is the first one.
    if (!fallingBack) unshown = LoadFailure{name, error};
    if (fallback.empty() || name == fallback || fallingBack) {
        engine.log.Error(logText + "; staying in '" + engine.activeScene().name() + "'");
        return false;
    }
    engine.log.Error(logText + "; going to '" + fallback + "'");
    if (engine.AreHooksRunning()) {
        pending = fallback;
        return false;
    }
    fallingBack = true;
    LoadSceneNow(fallback);
    fallingBack = false;
    return false;
}

std::optional<SceneManager::LoadFailure> SceneManager::TakeLoadFailure() {
    std::optional<LoadFailure> failure = std::move(unshown);
    unshown.reset();
    return failure;
}

}  // namespace engine
