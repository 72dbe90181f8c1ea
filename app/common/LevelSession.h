// A designer's level session (frostbound --level): opens a Tiled map as a playable level and reads
// it again from disk on F5 (the "reload" control), the player kept where it stands. A map that
// cannot be read never closes the game: the error shows in a panel on screen, over the level still
// running, or over an empty screen when there is no level yet, until F5 reads a fixed map.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

class LevelSession {
public:
    LevelSession(engine::Engine& engine, std::string mapPath);

    /// Opens the level, or the panel with the reason it cannot open. False only when not even the
    /// panel can be shown (the game's own assets are broken).
    bool Open();
    /// Call after each frame: reads the map again when F5 went down in it.
    void AfterFrame();
    /// Reads the map again now and replaces the level, the player at its current place; on failure
    /// the level runs on and the panel shows why. True when the new level is in.
    bool Reload();

    const std::string& sceneName() const { return name; }
    /// Why the last open or reload failed; empty after one that worked.
    const std::string& lastError() const { return error; }

private:
    /// Builds the map as a level into `scene`; throws what the loader found wrong.
    void BuildInto(engine::Scene& scene);
    std::unique_ptr<engine::Scene> Build();
    void ShowError();

    engine::Engine& engine;
    std::string mapPath, name, error;
};

}  // namespace app
