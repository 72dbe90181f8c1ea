// PadGlyphs: how the game shows a gamepad button (by SDL's name: "a", "dpup", "leftshoulder") to a
// player on a pad of a given layout: its drawn glyph, and its name as printed on that pad.
#pragma once

#include <string>

#include "engine/input/Input.h"

namespace Platformer::UI {

/// The glyph's sprite ("mechanisms/glyph_xbox_a", "mechanisms/glyph_dpup"); empty for a button
/// without one (a paddle, the touchpad), which is then shown by its name.
std::string PadGlyph(engine::PadStyle style, const std::string& button);

/// The name printed on that pad: "A" or "Cross", "LB", "L1" or "L", "D-pad left", "Start" or "+".
std::string PadButtonLabel(engine::PadStyle style, const std::string& button);

/// The glyph and name of the left stick pushed sideways (running).
inline constexpr const char* MOVE_GLYPH = "mechanisms/glyph_move";

}  // namespace Platformer::UI
