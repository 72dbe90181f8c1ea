// Turns one tile layer of a level map into its scene object: tag and physics layer from the layer's
// properties ("tag", "layer"), and the components that draw it and make it solid.
#pragma once

namespace engine {

class GameObject;
class LoadContext;
struct TiledMap;
struct TiledTileLayer;

void BuildTileLayer(GameObject& object, const TiledMap& map, const TiledTileLayer& layer, LoadContext& ctx);

}  // namespace engine
