/*
 * Draws a label from one texture that holds the whole text. Draw converts the font size to output
 * pixels, gets the texture from the context's rasterizer and places it in the rectangle by its
 * alignment. The rasterizer renders in white, so the same texture serves the shadow and the label,
 * each tinted as it is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text, 0, limits::TEXT_LENGTH)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Field("wrap", &Text::wrap)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowDistance", &Text::shadowDistance, 0, 64);
}

void Text::Draw(UiDrawContext& context, RectF rect) {
    const Color c = DrawColor();
    if (text.empty() || c.a <= 0) return;
    // The enum runs row by row through a 3 by 3 grid: LOWER_CENTER is 7, so column 1 and row 2.
    // Reordering its values would break this.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const auto lineAlign = column == 0 ? TextRasterizer::LineAlign::LEFT
                           : column == 1 ? TextRasterizer::LineAlign::CENTER
                                         : TextRasterizer::LineAlign::RIGHT;
    // Rasterised at the output's pixel size, so text stays crisp at any window size.
    // Worked out in double, so an absurd size stays absurd (and refused) instead of wrapping round.
    const double scaled = std::round(static_cast<double>(fontSize) * static_cast<double>(context.scale));
    // The negated comparison also catches NaN, which must not reach the cast.
    const int pixelSize = !(scaled < INT_MAX) ? INT_MAX : scaled < 1 ? 1 : static_cast<int>(scaled);
    // A width of 0 means breaking only at newlines, so a very narrow rectangle passes 1 instead.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.w)) : 0;
    auto r = context.text.Get(context.device, font, pixelSize, text, wrapWidth, lineAlign);
    if (!r.texture) return;
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    // The free space is split by column: none, half or all of it goes before the text.
    const float x = rect.x + (rect.w - w) * static_cast<float>(column) / 2;
    const float y = rect.y + (rect.h - h) * static_cast<float>(row) / 2;
    if (shadowColor.a > 0) {
        const float offset = std::max(1.0f, std::round(shadowDistance * context.scale));
        Color shadow = shadowColor;
        shadow.a *= c.a;
        context.device.DrawTexture(r.texture, {0, 0, w, h}, {std::round(x) + offset, std::round(y) + offset, w, h}, shadow);
    }
    context.device.DrawTexture(r.texture, {0, 0, w, h}, {std::round(x), std::round(y), w, h}, c);
}

}  // namespace engine
