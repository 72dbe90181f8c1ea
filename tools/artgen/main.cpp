// artgen: turns the art sources under assets/art/ (palette, posed figures, tile and background
// descriptions) into the PNG atlases and atlas data under assets/art/atlases/, and the icon
// (assets/art/icon.json) into assets/art/icons/icon_<size>.png.
//   artgen [--assets DIR] [--out DIR] [--icons DIR] [--preview DIR]
// --preview also writes each atlas scaled up 4x over a grey backdrop, for looking at the art.
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/artgen/ArtSources.h"

int main(int argc, char** argv) {
    std::string assets = FROSTBOUND_ASSET_ROOT, out, icons, preview;
    const std::map<std::string, std::string*> options{{"--assets", &assets}, {"--out", &out}, {"--icons", &icons}, {"--preview", &preview}};
    for (int i = 1; i < argc; ++i) {
        const auto option = options.find(argv[i]);
        if (option != options.end() && i + 1 < argc) {
            *option->second = argv[++i];
        } else {
            std::fprintf(stderr, "usage: artgen [--assets DIR] [--out DIR] [--icons DIR] [--preview DIR]\n");
            return 2;
        }
    }
    if (out.empty()) out = assets + "/art/atlases";
    if (icons.empty()) icons = assets + "/art/icons";
    try {
        for (const std::string& file : artgen::GenerateAtlases(assets + "/art", out, preview)) std::printf("wrote %s\n", file.c_str());
        for (const std::string& file : artgen::GenerateIcons(assets + "/art", icons)) std::printf("wrote %s\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
