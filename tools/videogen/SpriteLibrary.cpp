/*
 * Draws each atlas in memory once, at construction, and afterwards answers lookups by name. The
 * palette loads first because every draw function takes its colours from it, and a finished atlas
 * is keyed by the word before the slash in a sprite name. Frames gives out bare pointers obtained
 * from those atlases, so keep the library alive while they are in use.
 */
#include "tools/videogen/SpriteLibrary.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/ArtSources.h"
#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/EffectArt.h"
#include "tools/artgen/KnightArt.h"
#include "tools/artgen/TileArt.h"
#include "tools/videogen/SceneryArt.h"

namespace videogen {

SpriteLibrary::SpriteLibrary(const std::string& artDir) : colors(artgen::Palette::Load(artDir + "/palette.txt")) {
    using Draw = void (*)(const nlohmann::ordered_json&, const artgen::Palette&, artgen::AtlasBuilder&);
    const std::pair<const char*, Draw> sources[] = {
        {"knight", artgen::DrawKnight}, {"tiles", artgen::DrawTiles}, {"background", artgen::DrawBackground}, {"effects", artgen::DrawEffects}};
    for (const auto& [name, draw] : sources) {
        artgen::AtlasBuilder atlas(name);
        draw(artgen::ReadSource(artDir + "/" + name + ".json"), colors, atlas);
        atlases.emplace(name, std::move(atlas));
    }
    artgen::AtlasBuilder scenery("scenery");
    DrawScenery(colors, scenery);
    atlases.emplace("scenery", std::move(scenery));
}

std::vector<const artgen::Image*> SpriteLibrary::Frames(const std::string& name) const {
    const size_t slash = name.find('/');
    // A name without a slash is handled like an unknown atlas.
    auto atlas = slash == std::string::npos ? atlases.end() : atlases.find(name.substr(0, slash));
    if (atlas == atlases.end()) throw std::runtime_error("sprite '" + name + "': name it <atlas>/<sprite>, atlas knight, tiles, background, effects or scenery");
    const std::string sprite = name.substr(slash + 1);
    // An exact name wins over an animation. Otherwise numbers are tried from 0 up to the first
    // gap: run_0, run_1 and run_3 give two frames.
    if (const artgen::Image* one = atlas->second.Find(sprite)) return {one};
    std::vector<const artgen::Image*> frames;
    while (const artgen::Image* f = atlas->second.Find(sprite + "_" + std::to_string(frames.size()))) frames.push_back(f);
    if (frames.empty()) throw std::runtime_error("sprite '" + name + "': no such sprite or animation");
    return frames;
}

}  // namespace videogen
