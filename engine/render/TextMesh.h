// TextMesh: text drawn in the world (floating damage numbers, pick-up amounts) with the built-in
// pixel font, anchored at its object's position. Drawn over the lit world, so it stays readable in
// dark levels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace engine {

struct DrawContext;

/// Which point of the text sits at the object's position.
enum class TextAnchor { UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT };
inline std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
    static constexpr EnumName<TextAnchor> names[] = {
        {TextAnchor::UPPER_LEFT, "UpperLeft"}, {TextAnchor::UPPER_CENTER, "UpperCenter"}, {TextAnchor::UPPER_RIGHT, "UpperRight"},
        {TextAnchor::MIDDLE_LEFT, "MiddleLeft"}, {TextAnchor::MIDDLE_CENTER, "MiddleCenter"}, {TextAnchor::MIDDLE_RIGHT, "MiddleRight"},
        {TextAnchor::LOWER_LEFT, "LowerLeft"}, {TextAnchor::LOWER_CENTER, "LowerCenter"}, {TextAnchor::LOWER_RIGHT, "LowerRight"}};
    return names;
}

class TextMesh : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::MIDDLE_CENTER;
    /// World pixels per font pixel (the font is 5 pixels tall); the object's scale multiplies it.
    float characterSize = 1;
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;

    static void Describe(TypeBuilder<TextMesh>& t);

    void Draw(DrawContext& ctx);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
