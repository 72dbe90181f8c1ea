// The gamepad's own buttons, drawn for the pop-ups and menus when a pad was the last thing the player
// touched: the four face buttons of each layout (Xbox letters in their colours, PlayStation symbols,
// Nintendo letters), the shoulders, start and back, the d-pad with its pressed arm, and the sticks.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "glyph_<layout>_<button>" (layouts xbox, playstation, nintendo; buttons by SDL's names a, b,
/// x, y, leftshoulder, rightshoulder, start, back) and the shared "glyph_dpup" .. "glyph_dpright",
/// "glyph_leftstick", "glyph_rightstick" and "glyph_move" (the left stick pushed sideways).
void DrawPadGlyphs(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
