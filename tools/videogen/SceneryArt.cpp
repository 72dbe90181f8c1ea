/*
 * Runs the four scenery painters in turn, with one palette and into one atlas.
 */
#include "tools/videogen/SceneryArt.h"

namespace videogen {

void DrawScenery(const artgen::Palette& palette, artgen::AtlasBuilder& atlas) {
    DrawSkies(palette, atlas);
    DrawVillage(palette, atlas);
    DrawDungeon(palette, atlas);
    DrawFrostLord(palette, atlas);
}

}  // namespace videogen
