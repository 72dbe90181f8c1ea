/*
 * Parses the palette text into two parallel vectors, one of names and one of colours, that share
 * an index. Load fills them and the lookup turns a name back into that index.
 */
#include "tools/artgen/Palette.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

Palette Palette::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read the palette");
    Palette p;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string name, hex;
        if (!(words >> name) || name[0] == '#') continue;
        if (!(words >> hex) || hex.size() != 7 || hex[0] != '#')
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected 'name #rrggbb'");
        const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
        // Both vectors already hold the "clear" entry at index 0, so the first colour read gets
        // index 1. If a name repeats, the lookup stops at its first entry.
        p.names.push_back(name);
        p.colors.push_back(Rgba{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255});
    }
    if (p.colors.size() > 256) throw std::runtime_error(path + ": more than 255 colours");
    return p;
}

std::uint8_t Palette::operator[](const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<std::uint8_t>(i);
    throw std::runtime_error("palette: no colour named '" + name + "'");
}

}  // namespace artgen
