// A designer's Tiled map played as a level (frostbound --level): the scene is made from the map
// alone, with the standard pieces every level scene holds added when the map has none of its own.
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace engine {
class Engine;
}

namespace app {

/// The map named on the command line as the scene data names it: an asset path when it lies inside
/// the asset folder, else its absolute path, whose folder is then let in (only the map's folder: what
/// it names elsewhere must lie inside the assets). Throws LoadError when there is no such map file.
std::string LevelMapReference(engine::Engine& engine, const std::string& mapPath);

/// The scene name a map plays under: its file name without the extension.
std::string LevelSceneName(const std::string& mapPath);

/// Scene data for `mapRef` (from LevelMapReference): the map, and the game controller, player (at the
/// object named "SpawnPoint"), camera, HUD, touch controls and double-jump effect it lacks (and the
/// shop screen for a blacksmith), and the panel load errors show in. Reads the map to learn what it
/// holds; throws LoadError naming the file.
engine::Json LevelSceneData(engine::Engine& engine, const std::string& sceneName, const std::string& mapRef);

}  // namespace app
