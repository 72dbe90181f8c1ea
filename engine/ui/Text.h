// Text: a user-interface label, its text, colour, font size and alignment in its rectangle. Drawn
// with SDL_ttf from a TrueType font (DejaVu Sans from the system's fonts by default).
#pragma once

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    /// Where the text sits in its rectangle.
    enum class Alignment {
        UPPER_LEFT = 0, UPPER_CENTER, UPPER_RIGHT,
        MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
        LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
    };
    friend std::span<const EnumName<Alignment>> EnumNames(Alignment) {
        static constexpr EnumName<Alignment> names[] = {
            {Alignment::UPPER_LEFT, "UpperLeft"}, {Alignment::UPPER_CENTER, "UpperCenter"}, {Alignment::UPPER_RIGHT, "UpperRight"},
            {Alignment::MIDDLE_LEFT, "MiddleLeft"}, {Alignment::MIDDLE_CENTER, "MiddleCenter"}, {Alignment::MIDDLE_RIGHT, "MiddleRight"},
            {Alignment::LOWER_LEFT, "LowerLeft"}, {Alignment::LOWER_CENTER, "LowerCenter"}, {Alignment::LOWER_RIGHT, "LowerRight"}};
        return names;
    }

    std::string text;
    /// Height of the font in reference pixels.
    int fontSize = 32;
    Alignment alignment = Alignment::UPPER_LEFT;
    /// A font file name without ".ttf": assets/fonts/<font>.ttf, else the system's DejaVu fonts.
    std::string font = "DejaVuSans";
    /// Break lines at the rectangle's width (lines also break at '\n').
    bool wrap = true;
    /// A copy drawn first, `shadowDistance` reference pixels down and to the right, in this colour, so
    /// a label stays readable over a bright sky; none while it is transparent.
    Color shadowColor{0, 0, 0, 0};
    float shadowDistance = 2;

    static void Describe(TypeBuilder<Text>& t);

    void Draw(UiDrawContext& context, RectF rect) override;
};

}  // namespace engine
