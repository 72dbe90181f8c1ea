// The one palette every piece of our art is drawn with (assets/art/palette.txt): named colours,
// index 0 is transparent. Drawing code asks for colours by name so a palette edit recolours all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Palette {
public:
    /// Reads lines "name #rrggbb" ('#' lines and blank lines are comments); throws with the line on a fault.
    static Palette Load(const std::string& path);

    /// The index of a named colour; throws when the palette lacks it.
    std::uint8_t operator[](const std::string& name) const;
    const Rgba& Color(std::uint8_t index) const { return colors.at(index); }
    size_t size() const { return colors.size(); }

private:
    std::vector<std::string> names{"clear"};
    std::vector<Rgba> colors{Rgba{}};
};

}  // namespace artgen
