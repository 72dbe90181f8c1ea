// SpriteRenderer: draws one sprite of an atlas at its object's transform, tinted, mirrored and
// sorted by layer and order. A sprite is named "<atlas>/<sprite>" (assets/art/atlases/<atlas>.json).
#pragma once

#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AtlasLibrary.h"

namespace engine {

struct DrawContext;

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

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    /// The drawn sprite's box in world units (rotation, scale and mirroring applied); a point at
    /// the object's position when there is no sprite.
    Bounds bounds() const;
    /// Draws into the world picture.
    void Draw(DrawContext& ctx);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Quad {
        Vector2 center;     // world units
        Vector2 size;       // world units, unrotated
        float degrees = 0;  // counter-clockwise
        bool flipX = false, flipY = false;
    };
    /// The current sprite, resolved through the renderer's atlases (cached while the name stays).
    SpriteHandle Resolve() const;
    Quad Place(const AtlasSprite& s, float pixelsPerUnit) const;
    void DrawPieces(DrawContext& ctx, const SpriteHandle& h, RectF target, Color tint) const;

    mutable std::string cachedName;
    mutable SpriteHandle cached;
    mutable unsigned cachedGeneration = 0;
};

}  // namespace engine
