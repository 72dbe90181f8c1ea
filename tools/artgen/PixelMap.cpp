/*
 * Turns JSON rows of characters into an image of palette indices, one pixel per byte, by two
 * lookups: character to colour name, then name to index.
 */
#include "tools/artgen/PixelMap.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/Palette.h"

namespace artgen {

Image PixelMap(const Palette& palette, const nlohmann::ordered_json& rows, const nlohmann::ordered_json& colors, const std::string& what) {
    // The first row sets the width that the others must match; with no rows the image is 0 by 0.
    const int h = static_cast<int>(rows.size()), w = h > 0 ? static_cast<int>(rows[0].get<std::string>().size()) : 0;
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const std::string row = rows[y].get<std::string>();
        if (static_cast<int>(row.size()) != w)
            throw std::runtime_error(what + ": row " + std::to_string(y) + " is not " + std::to_string(w) + " wide");
        for (int x = 0; x < w; ++x) {
            // Skipped before the colour lookup, so '.' needs no entry in `colors`.
            if (row[x] == '.') continue;
            const std::string key(1, row[x]);
            if (!colors.contains(key)) throw std::runtime_error(what + ": no colour for '" + key + "'");
            img.Set(x, y, palette[colors[key].get<std::string>()]);
        }
    }
    return img;
}

}  // namespace artgen
