// Image: a sprite ("<atlas>/<sprite>") stretched over its rectangle, tinted by its colour; with no
// sprite it fills the rectangle with the colour. Disabling it hides it.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    /// "<atlas>/<sprite>", or empty for a plain coloured rectangle.
    std::string sprite;
    /// Keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    static void Describe(TypeBuilder<Image>& t);

    void Draw(UiDrawContext& context, RectF rect) override;
};

}  // namespace engine
