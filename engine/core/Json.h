// The JSON type used by every data file (prefabs, scenes, animation controllers, Tiled maps).
// Headers see only its forward declaration; a .cpp file that reads or writes JSON includes
// <nlohmann/json.hpp> itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}
