/*
 * Arranges named sprites on one sheet and writes it as a PNG with JSON data beside it, plus a
 * Tiled tileset when a grid is set. Sheet does the arranging: it copies entries into placed, gives
 * each copy its position and draws it. Write then takes the positions from placed, so it has to
 * call Sheet first. As placed is rebuilt on each call, even the const methods that use it change
 * the builder, and they must not run on one builder from two threads at once.
 */
#include "tools/artgen/Atlas.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/artgen/Palette.h"
#include "tools/artgen/PngWriter.h"

namespace artgen {

namespace {

constexpr int ROW_WIDTH = 256;  // packed atlases grow downwards in rows this wide
constexpr int GAP = 1;          // a clear pixel between sprites, so no sampling picks up a neighbour

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // A stream that failed to open also fails on output, so one test after writing covers both.
    if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

void AtlasBuilder::Add(std::string sprite, Image image, int pivotX, int pivotY) {
    // Names are the keys in the JSON and in Find, so each may occur once. The check comes before
    // the push, leaving the builder unchanged when it throws.
    for (const Entry& e : entries)
        if (e.name == sprite) throw std::runtime_error("atlas " + name + ": sprite '" + sprite + "' added twice");
    entries.push_back(Entry{std::move(sprite), std::move(image), pivotX, pivotY});
}

Image AtlasBuilder::Sheet() const {
    placed = entries;
    int width = 0, height = 0;
    if (gridColumns > 0) {
        for (size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].image.width() != cellW || placed[i].image.height() != cellH)
                throw std::runtime_error("atlas " + name + ": tile '" + placed[i].name + "' is not one cell");
            // Cells fill left to right, then down, in the order sprites were added. With 8 columns
            // of 16-pixel cells, index 10 goes to column 2, row 1, at (32, 16).
            placed[i].x = static_cast<int>(i % gridColumns) * cellW;
            placed[i].y = static_cast<int>(i / gridColumns) * cellH;
        }
        width = gridColumns * cellW;
        // Rounds up so a part-filled last row still gets its height: 17 tiles in 8 columns give 24
        // / 8 = 3 rows.
        height = static_cast<int>((placed.size() + gridColumns - 1) / gridColumns) * cellH;
    } else {
        int x = 0, y = 0, rowHeight = 0;
        for (Entry& e : placed) {
            // Widths 100, 100 and 60 start at 0, 101 and 202; the third would end at 262, so it
            // moves to a new row. The x > 0 test lets a sprite wider than the row stand alone
            // instead of leaving an empty row above it.
            if (x > 0 && x + e.image.width() > ROW_WIDTH) {
                x = 0;
                y += rowHeight + GAP;
                rowHeight = 0;
            }
            e.x = x;
            e.y = y;
            x += e.image.width() + GAP;
            rowHeight = std::max(rowHeight, e.image.height());
            // Measured to the sprite's own edge, without the trailing gap. The sheet is as wide as
            // its widest row, which may be less than ROW_WIDTH, or more for one oversized sprite.
            width = std::max(width, e.x + e.image.width());
        }
        height = y + rowHeight;
    }

    Image sheet(width, height);
    for (const Entry& e : placed) sheet.Blit(e.image, e.x, e.y);
    return sheet;
}

void AtlasBuilder::WritePreview(const std::string& dir, const Palette& palette, int scale) const {
    WriteScaled(Sheet(), dir + "/" + name + ".png", palette, scale);
}

void AtlasBuilder::WriteScaled(const Image& sheet, const std::string& path, const Palette& palette, int scale) {
    const int w = sheet.width() * scale, h = sheet.height() * scale;
    const auto rgba = sheet.ToRgba(palette);
    std::vector<std::uint8_t> big(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Whole-number division repeats each source pixel scale times both ways without
            // blending: at scale 4, columns 4 to 7 all read source column 1.
            const std::uint8_t* s = &rgba[(static_cast<size_t>(y / scale) * sheet.width() + x / scale) * 4];
            std::uint8_t* d = &big[(static_cast<size_t>(y) * w + x) * 4];
            // Counted in output pixels, so the squares stay 8 wide at any scale.
            const bool checker = ((x / 8) + (y / 8)) % 2;
            // Just a zero alpha shows the backdrop; any other alpha is drawn at full strength, as
            // the preview itself is opaque.
            for (int c = 0; c < 3; ++c) d[c] = s[3] ? s[c] : (checker ? 120 : 100);
            d[3] = 255;
        }
    const auto png = EncodePng(w, h, big);
    WriteFile(path, std::string(png.begin(), png.end()));
}

std::vector<std::string> AtlasBuilder::Write(const std::string& dir, const Palette& palette) const {
    const Image sheet = Sheet();
    const int width = sheet.width(), height = sheet.height();
    const auto png = EncodePng(width, height, sheet.ToRgba(palette));
    const std::string pngPath = dir + "/" + name + ".png";
    WriteFile(pngPath, std::string(png.begin(), png.end()));

    // Names go into the text unescaped, so atlas and sprite names must not contain quotes or
    // backslashes.
    std::string json = "{\n  \"image\": \"" + name + ".png\",\n  \"pixelsPerUnit\": 16,\n  \"sprites\": {\n";
    for (size_t i = 0; i < placed.size(); ++i) {
        const Entry& e = placed[i];
        json += "    \"" + e.name + "\": {\"x\": " + std::to_string(e.x) + ", \"y\": " + std::to_string(e.y) +
                ", \"w\": " + std::to_string(e.image.width()) + ", \"h\": " + std::to_string(e.image.height()) +
                ", \"pivot\": [" + std::to_string(e.pivotX) + ", " + std::to_string(e.pivotY) + "]}" +
                (i + 1 < placed.size() ? ",\n" : "\n");
    }
    json += "  }\n}\n";
    const std::string jsonPath = dir + "/" + name + ".json";
    WriteFile(jsonPath, json);
    // A packed atlas ends here with two paths; a grid goes on to add a third.
    if (gridColumns == 0) return {pngPath, jsonPath};

    // A grid atlas is also a Tiled tileset: tile id i is the sprite listed i-th.
    const std::string tsj = "{\n  \"columns\": " + std::to_string(gridColumns) + ",\n  \"image\": \"" + name +
                            ".png\",\n  \"imageheight\": " + std::to_string(height) + ",\n  \"imagewidth\": " +
                            std::to_string(width) + ",\n  \"margin\": 0,\n  \"name\": \"" + name +
                            "\",\n  \"spacing\": 0,\n  \"tilecount\": " + std::to_string(placed.size()) +
                            ",\n  \"tiledversion\": \"1.8.2\",\n  \"tileheight\": " + std::to_string(cellH) +
                            ",\n  \"tilewidth\": " + std::to_string(cellW) + ",\n  \"type\": \"tileset\",\n  \"version\": \"1.8\"\n}\n";
    const std::string tsjPath = dir + "/" + name + ".tsj";
    WriteFile(tsjPath, tsj);
    return {pngPath, jsonPath, tsjPath};
}

}  // namespace artgen
