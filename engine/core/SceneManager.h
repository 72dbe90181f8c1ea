// SceneManager: knows the scenes by name (data files under assets/scenes/ and scenes built in code)
// and loads one at the end of the frame. A scene that cannot be loaded never takes the game down:
// the error is logged and kept, and the game goes to its fallback scene (the main menu), which can
// show it; without a fallback, or when the fallback fails too, the current scene goes on.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Engine;
class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine(engine) {}

    /// A scene made in code (tests, tools); takes precedence over a data file of the same name.
    void Register(const std::string& name, Builder builder);
    bool Exists(const std::string& name) const;

    /// Asks for `name` to replace the current scene at the end of this frame; false (and an error in the log) if unknown.
    bool LoadScene(const std::string& name);
    /// Loads `name` at once (start-up and tests). False, with the error logged, when it cannot be loaded.
    /// Asked for from inside a frame, it waits for the end of the frame like LoadScene.
    bool LoadSceneNow(const std::string& name);
    bool HasPendingLoad() const { return !pending.empty(); }

    /// Where to go when a scene fails to load (empty: stay in the current scene).
    void SetFallbackScene(std::string name) { fallback = std::move(name); }
    const std::string& fallbackScene() const { return fallback; }

    /// The last load that failed: the scene asked for and the loader's message (file, object, field).
    struct LoadFailure {
        std::string scene;
        std::string error;
    };
    /// The failure not yet shown to the player, handed over once (the fallback scene takes it).
    std::optional<LoadFailure> TakeLoadFailure();
    /// The message of the last failed load, kept after it was taken ("" when none failed).
    const std::string& lastLoadError() const { return lastError; }

    /// Called by the engine at the end of each frame.
    void ProcessPendingLoad();

private:
    bool Fail(const std::string& name, const std::string& error, const std::string& logText);

    Engine& engine;
    std::map<std::string, Builder> builders;
    std::string pending;
    std::string fallback;
    std::optional<LoadFailure> unshown;
    std::string lastError;
    bool fallingBack = false;
};

}  // namespace engine
