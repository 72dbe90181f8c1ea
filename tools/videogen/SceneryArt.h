// The scenery only the videos show, drawn with the game's palette and the art pipeline's shapes so
// it sits with the knight and the tiles: skies, the village, the dungeon and the frost lord.
#pragma once

namespace artgen {
class AtlasBuilder;
class Palette;
}  // namespace artgen

namespace videogen {

/// Adds every scenery sprite below to `atlas`.
void DrawScenery(const artgen::Palette& palette, artgen::AtlasBuilder& atlas);

/// "dawn" (a 320x180 sky at sunrise), "sun" and "moon".
void DrawSkies(const artgen::Palette& palette, artgen::AtlasBuilder& atlas);
/// "cottage", "hall" (a larger house), "fence" and "lamp".
void DrawVillage(const artgen::Palette& palette, artgen::AtlasBuilder& atlas);
/// "gate" (the dungeon's door in a cliff) and "lair" (a 320x180 frozen hall).
void DrawDungeon(const artgen::Palette& palette, artgen::AtlasBuilder& atlas);
/// "frostlord_<i>": the frost lord standing (0), then toppling and shattering into a heap of ice.
void DrawFrostLord(const artgen::Palette& palette, artgen::AtlasBuilder& atlas);

}  // namespace videogen
