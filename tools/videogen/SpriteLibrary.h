// SpriteLibrary: every sprite a storyboard can name, drawn the way the game's atlases are: the
// knight, tiles, background and effects from the art sources, plus the scenery only the videos show.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Palette.h"

namespace videogen {

class SpriteLibrary {
public:
    /// Draws everything from the sources in `artDir` (palette.txt, knight.json, ...); throws on a bad source.
    explicit SpriteLibrary(const std::string& artDir);

    const artgen::Palette& palette() const { return colors; }
    /// "<atlas>/<sprite>", or "<atlas>/<animation>" for its frames <animation>_0, _1, ...; throws when neither exists.
    std::vector<const artgen::Image*> Frames(const std::string& name) const;

private:
    artgen::Palette colors;
    std::map<std::string, artgen::AtlasBuilder> atlases;
};

}  // namespace videogen
