// Atlas: one sprite sheet, art/atlases/<name>.png with art/atlases/<name>.json, {"image": "<name>.png",
// "pixelsPerUnit": 16, "sprites": {"<sprite>": {"x": 0, "y": 0, "w": 16, "h": 16, "pivot": [8, 0]}}};
// the pivot is in sprite pixels from the sprite's top-left corner. Errors name the file and sprite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class AssetDatabase;

/// A rectangle of a large sprite, in sprite pixels, that holds something to draw.
struct SpritePiece {
    int x = 0, y = 0, w = 0, h = 0;
    /// Every pixel in it is fully opaque.
    bool opaque = false;
};

struct AtlasSprite {
    int x = 0, y = 0, w = 0, h = 0;
    /// Sprite pixels from the top-left corner to the point placed at the object's position.
    Vector2 pivot;
    /// Every pixel is fully opaque, so drawing it unblended looks the same and costs less.
    bool opaque = false;
    /// For a large sprite that is partly empty or partly opaque (a backdrop): the pieces that hold
    /// something, so a drawing at its own size can leave the empty ones out and copy the opaque
    /// ones unblended. Empty when the sprite is best drawn whole.
    std::vector<SpritePiece> pieces;

    /// Pieces are worked out for sprites of at least this many pixels, in cells of PIECE_CELL.
    static constexpr int PIECE_MIN_AREA = 64 * 64, PIECE_CELL = 16;
};

class Atlas {
public:
    /// Works out `opaque` and `pieces` of `sprite` from the atlas pixels `rgba` (`width` pixels a row).
    static void Analyse(AtlasSprite& sprite, const std::uint8_t* rgba, int width);

    /// Reads and checks art/atlases/<name>.json and decodes its image; throws LoadError naming the file (and sprite).
    static Atlas Load(const AssetDatabase& assets, const std::string& name);

    std::string name;
    /// The data file, as an asset path ("art/atlases/<name>.json").
    std::string file;
    float pixelsPerUnit = 16;
    int width = 0, height = 0;
    /// RGBA8 pixels, rows top to bottom.
    std::vector<std::uint8_t> rgba;
    std::map<std::string, AtlasSprite, std::less<>> sprites;  // found by views too, so a lookup copies no name

    const AtlasSprite* Find(std::string_view sprite) const {
        auto it = sprites.find(sprite);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

}  // namespace engine
