// The JSON type used by every data file (prefabs, scenes, animation controllers, Tiled maps).
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
}
