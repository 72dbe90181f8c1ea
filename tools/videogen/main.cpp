// videogen: makes the intro and outro videos from their storyboards in assets/video/src/, drawing
// every frame with the art pipeline and scoring it with the synthesiser, encoded by ffmpeg.
//   videogen [--assets DIR] [--only NAME] [--preview DIR [--every N]] [--check]
// --check renders again without encoding and compares with assets/video/manifest.json (exit 1 on a difference).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tools/videogen/Videos.h"

int main(int argc, char** argv) {
    videogen::Options options;
    options.assets = FROSTBOUND_ASSET_ROOT;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--assets" && i + 1 < argc) options.assets = argv[++i];
        else if (arg == "--only" && i + 1 < argc) options.only = argv[++i];
        else if (arg == "--preview" && i + 1 < argc) options.preview = argv[++i];
        else if (arg == "--every" && i + 1 < argc) options.every = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: videogen [--assets DIR] [--only NAME] [--preview DIR [--every N]] [--check]\n");
            return 2;
        }
    }
    // A failing ffmpeg closes its end of the pipe: report it rather than die of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (check) {
            const auto problems = videogen::Check(options);
            for (const auto& p : problems) std::fprintf(stderr, "videogen: %s\n", p.c_str());
            return problems.empty() ? 0 : 1;
        }
        for (const auto& line : videogen::Generate(options)) std::printf("%s\n", line.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "videogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
