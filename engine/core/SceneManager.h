// SceneManager: knows the scenes by name (data files under assets/scenes/ and scenes built in code)
// and loads one at the end of the frame. An unknown name is reported and the current scene goes on.
#pragma once

#include <functional>
#include <map>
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

    /// Called by the engine at the end of each frame.
    void ProcessPendingLoad();

private:
    Engine& engine;
    std::map<std::string, Builder> builders;
    std::string pending;
};

}  // namespace engine
