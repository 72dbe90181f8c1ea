#include "engine/assets/TileLayerBuilder.h"

#include "engine/assets/TiledMap.h"
#include "engine/core/Engine.h"

namespace engine {

void BuildTileLayer(GameObject& object, const TiledMap& /*map*/, const TiledTileLayer& layer, LoadContext& ctx) {
    Engine& engine = object.engine();
    for (const TiledProperty& p : layer.properties) {
        ctx.fieldName = p.name;
        if (p.name == "tag") {
            std::string tag = p.value.get<std::string>();
            if (!engine.layers.IsKnownTag(tag)) ctx.Fail("unknown tag '" + tag + "'");
            object.tag = tag;
        } else if (p.name == "layer") {
            int index = engine.layers.NameToLayer(p.value.get<std::string>());
            if (index < 0) ctx.Fail("unknown layer '" + p.value.get<std::string>() + "'");
            object.layer = index;
        } else if (p.name != "solid" && p.name != "secretArea" && p.name != "sortingLayer" && p.name != "sortingOrder") {
            ctx.Fail("unknown layer property '" + p.name + "'");
        }
    }
    ctx.fieldName.clear();
}

}  // namespace engine
