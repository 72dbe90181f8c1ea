// The heights at dusk (assets/art/background_dusk.json): a violet-to-amber sky with a thin moon,
// tall far peaks in the last light, a cloud sea below them, near crags with snow ledges and a
// blowing snowfall layer to lay over the rest.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Adds "sky", "peaks", "clouds", "crags" and "snowfall" (pivot at the bottom left) to `atlas`.
void DrawDuskBackground(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas);

}  // namespace artgen
