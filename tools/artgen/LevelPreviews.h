// Composed previews of each level's look (its background layers, a stretch of its tiles, the
// knight and the collectibles), written beside the atlas previews to judge the art together.
#pragma once

#include <string>
#include <vector>

namespace artgen {

class AtlasBuilder;
class Palette;

/// Writes <dir>/scene_<look>.png for every look whose atlases are among `atlases`.
void WriteLevelPreviews(const std::vector<AtlasBuilder>& atlases, const std::string& dir, const Palette& palette);

}  // namespace artgen
