// LevelDesignChecks: what every level of the chain must be built like, beyond loading cleanly:
// three diamonds, one exit, a camera kept to the map, and a death zone under the whole map.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

/// One line for each rule the loaded level breaks (none for a sound one).
std::vector<std::string> CheckLevelDesign(const engine::Scene& scene);

/// The scenes the rules apply to: the four levels played in order.
std::vector<std::string> ChainLevels();

}  // namespace app
