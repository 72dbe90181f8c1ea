// SpriteRenderer: draws one sprite of an atlas at its object's transform, tinted, mirrored and
// sorted by layer and order. A sprite is named "<atlas>/<sprite>" (assets/art/atlases/<atlas>.json).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    /// "<atlas>/<sprite>", or empty for nothing.
    std::string sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    /// Sorting: layers by name in the renderer's order ("Background", "Default", "Foreground", "Effects"), then order.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// The material's colour, multiplied with `color` (the hurt flash changes it).
    Color materialColor{1, 1, 1, 1};

    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder)
            .Field("materialColor", &SpriteRenderer::materialColor);
    }
};

}  // namespace engine
