/*
 * Turns an SDL button name and a pad style into a sprite path or into printed text, using lists
 * fixed in the code. The two public functions share no state and do not call each other; a caller
 * that gets an empty glyph path can ask for the label instead. The label table covers more than
 * the glyph lists: "guide" and "leftx" have a label but no glyph.
 */
#include "game/ui/PadGlyphs.h"

#include <cctype>

namespace Platformer::UI {

namespace {

const char* LayoutName(engine::PadStyle style) {
    switch (style) {
        case engine::PadStyle::PLAYSTATION: return "playstation";
        case engine::PadStyle::NINTENDO: return "nintendo";
        // Leaves the switch for the final return, so a style value that matches no case also gets
        // "xbox".
        case engine::PadStyle::XBOX: break;
    }
    return "xbox";
}

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

std::string PadGlyph(engine::PadStyle style, const std::string& button) {
    // These are drawn per layout. The path keeps SDL's name, not the printed one: "a" on a
    // PlayStation pad gives "mechanisms/glyph_playstation_a", although its label is "Cross".
    if (OneOf(button, {"a", "b", "x", "y", "leftshoulder", "rightshoulder", "start", "back"}))
        return std::string("mechanisms/glyph_") + LayoutName(style) + "_" + button;
    // One drawing serves all layouts here, so the style is left out of the path.
    if (OneOf(button, {"dpup", "dpdown", "dpleft", "dpright", "leftstick", "rightstick"})) return "mechanisms/glyph_" + button;
    return {};
}

std::string PadButtonLabel(engine::PadStyle style, const std::string& button) {
    using engine::PadStyle;
    struct Printed {
        const char* button;
        const char *xbox, *playstation, *nintendo;
    };
    // SDL names a Nintendo pad's buttons by their labels, so its A is "a" wherever it sits.
    static constexpr Printed printed[] = {
        {"a", "A", "Cross", "A"},
        {"b", "B", "Circle", "B"},
        {"x", "X", "Square", "X"},
        {"y", "Y", "Triangle", "Y"},
        {"leftshoulder", "LB", "L1", "L"},
        {"rightshoulder", "RB", "R1", "R"},
        {"start", "Start", "Options", "+"},
        {"back", "Back", "Share", "-"},
        {"guide", "Xbox", "PS", "Home"},
        {"leftstick", "LS", "L3", "Left stick"},
        {"rightstick", "RS", "R3", "Right stick"},
        {"dpup", "D-pad up", "D-pad up", "D-pad up"},
        {"dpdown", "D-pad down", "D-pad down", "D-pad down"},
        {"dpleft", "D-pad left", "D-pad left", "D-pad left"},
        {"dpright", "D-pad right", "D-pad right", "D-pad right"},
        {"leftx", "Left stick", "Left stick", "Left stick"},
    };
    for (const Printed& p : printed)
        if (button == p.button) return style == PadStyle::PLAYSTATION ? p.playstation : style == PadStyle::NINTENDO ? p.nintendo : p.xbox;
    // Must come before name[0] is changed below, which needs at least one character.
    if (button.empty()) return button;
    std::string name = button;  // "paddle1", "touchpad": as SDL spells them, capitalised
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first. "paddle1" becomes "Paddle1".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace Platformer::UI
