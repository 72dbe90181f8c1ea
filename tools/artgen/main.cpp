// artgen: turns the art sources under assets/art/ (palette, posed figures, tile and background
// descriptions) into the PNG atlases and atlas data under assets/art/atlases/.
//   artgen [--assets DIR] [--out DIR] [--preview DIR]
// --preview also writes each atlas scaled up 4x over a grey backdrop, for looking at the art.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/artgen/ArtSources.h"

int main(int argc, char** argv) {
    std::string assets = FROSTBOUND_ASSET_ROOT, out, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--out" || arg == "--preview") && i + 1 < argc) {
            (arg == "--assets" ? assets : arg == "--out" ? out : preview) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: artgen [--assets DIR] [--out DIR] [--preview DIR]\n");
            return 2;
        }
    }
    if (out.empty()) out = assets + "/art/atlases";
    try {
        for (const std::string& file : artgen::GenerateAtlases(assets + "/art", out, preview)) std::printf("wrote %s\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
