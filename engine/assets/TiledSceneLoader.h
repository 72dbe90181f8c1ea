// Builds a scene's level from its Tiled map (the scene file's "map" key): each object becomes an
// instance of the prefab its type names, custom properties "Component.field" override fields and
// object properties become references, and a rectangle sizes the prefab's box collider; tile
// layers become tile-map objects.
#pragma once

#include "engine/core/Json.h"

namespace engine {

class LoadContext;
class Scene;

/// The handler of a scene file's "map": "levels/<name>.tmj".
void LoadTiledMapSection(Scene& scene, const Json& value, LoadContext& ctx);

}  // namespace engine
