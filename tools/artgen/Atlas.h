// AtlasBuilder: packs named sprites into one PNG and writes its atlas data beside it:
// {"image": "<atlas>.png", "pixelsPerUnit": 16, "sprites": {"<name>": {"x","y","w","h","pivot"}}}.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

class Palette;

class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name) : name(std::move(name)) {}

    /// Adds a sprite; the pivot is in sprite pixels from its top left.
    void Add(std::string sprite, Image image, int pivotX, int pivotY);
    /// Lays sprites out as a grid of equal cells with no gaps (tilesets), instead of packed rows.
    void UseGrid(int columns, int cellWidth, int cellHeight) {
        gridColumns = columns;
        cellW = cellWidth;
        cellH = cellHeight;
    }
    /// Writes <dir>/<name>.png and <dir>/<name>.json (and <name>.tsj, a Tiled tileset, for a grid);
    /// returns the paths written.
    std::vector<std::string> Write(const std::string& dir, const Palette& palette) const;
    /// The atlas's name: its files are <name>.png and <name>.json, its sprites "<name>/<sprite>".
    const std::string& Name() const { return name; }
    /// The image of a sprite added before (for previews), or null.
    const Image* Find(const std::string& sprite) const {
        for (const Entry& e : entries)
            if (e.name == sprite) return &e.image;
        return nullptr;
    }
    /// Writes <dir>/<name>.png scaled up `scale` times over a grey backdrop, for looking at.
    void WritePreview(const std::string& dir, const Palette& palette, int scale) const;
    /// Writes `image` to <path> scaled up `scale` times over a grey backdrop.
    static void WriteScaled(const Image& image, const std::string& path, const Palette& palette, int scale);

private:
    Image Sheet() const;
    struct Entry {
        std::string name;
        Image image;
        int pivotX, pivotY;
        int x = 0, y = 0;
    };
    std::string name;
    std::vector<Entry> entries;
    mutable std::vector<Entry> placed;  // entries with their places, after Sheet()
    int gridColumns = 0, cellW = 0, cellH = 0;
};

}  // namespace artgen
