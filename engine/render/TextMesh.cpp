/*
 * Draws one string into the world picture at a whole-number glyph scale. While enabled, the
 * component sits in the renderer's list of texts; Draw measures the string, shifts it by its
 * anchor and hands it to the shared bitmap font unless it falls outside the picture.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text, 0, limits::TEXT_LENGTH)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("sortingLayerName", &TextMesh::sortingLayerName)
        .Field("sortingOrder", &TextMesh::sortingOrder);
}

void TextMesh::OnEnable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Track(*this);
}

void TextMesh::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

void TextMesh::Draw(DrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    const Vector3 s = transform().lossyScale();
    // Whole font pixels keep the glyphs crisp; anything smaller than one would vanish.
    const float scale = std::max(1.0f, std::round(characterSize * std::fabs(s.y) * ctx.view.unit / 16));
    const Vector2 size = BitmapFont::Measure(text) * scale;
    const int a = static_cast<int>(anchor);
    // The anchor's number encodes column and row, so TextAnchor must keep its order: LOWER_CENTER
    // is 7, where 7 % 3 = 1 gives fx 0.5 and 7 / 3 = 2 gives fy 1, putting the text's bottom
    // middle at the position.
    const float fx = static_cast<float>(a % 3) / 2, fy = static_cast<float>(a / 3) / 2;
    const Vector2 at = ctx.view.ToTarget(transform().position());
    const Vector2 topLeft{std::round(at.x - size.x * fx), std::round(at.y - size.y * fy)};
    if (topLeft.x > PixelViewport::TARGET_WIDTH || topLeft.y > PixelViewport::TARGET_HEIGHT || topLeft.x + size.x < 0 ||
        topLeft.y + size.y < 0)
        return;
    ctx.font.Draw(text, topLeft, scale, color);
}

}  // namespace engine
