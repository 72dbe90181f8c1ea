/*
 * Draws a named sprite into its rectangle, or fills that rectangle with the drawn colour when no
 * sprite is named or the lookup fails.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) { t.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect); }

void Image::Draw(UiDrawContext& context, RectF rect) {
    const Color c = DrawColor();
    if (c.a <= 0) return;
    if (sprite.empty()) {
        context.device.FillRect(rect, c);
        return;
    }
    UiSprite found;
    if (!context.sprites || !context.sprites(sprite, found)) {
        // A missing sprite still shows where the element is, rather than leaving a hole.
        if (context.sprites) context.WarnOnce("ui: " + gameObject().name() + ": unknown sprite '" + sprite + "'");
        context.device.FillRect(rect, c);
        return;
    }
    if (preserveAspect && found.source.w > 0 && found.source.h > 0) {
        // The smaller ratio fits both sides: a 32×16 sprite in a 100×100 rectangle scales by 3.125
        // to 100×50, and centring moves it down by 25.
        const float s = std::min(rect.w / found.source.w, rect.h / found.source.h);
        const float w = found.source.w * s, h = found.source.h * s;
        rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
    context.device.DrawTexture(found.texture, found.source, rect, c);
}

}  // namespace engine
