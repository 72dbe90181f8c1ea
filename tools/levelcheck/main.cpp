// levelcheck: checks every scene and prefab of the asset folder; prints one line a problem and
// exits 1 when there is any. Usage: levelcheck [--assets DIR] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/common/AssetFolderOption.h"
#include "app/common/LevelChecker.h"

namespace {

const char* kHelp = R"(usage: levelcheck [--assets DIR] [--frames N]

Loads every prefab and scene, runs each scene N frames (300) headless, and lists every problem.

options:
  --assets DIR   the asset folder to check, e.g. a designer's copy (default: the game's own,
                 beside the installed program, or the source tree's when run from a build);
                 a folder named alone, "levelcheck DIR", is the same
  --frames N     frames to run each scene (default 300)
  --help         this text

exit status: 0 when everything is fine, 1 when there is a problem, 2 for a bad command line.
)";

int Usage(const std::string& message) {
    std::fprintf(stderr, "levelcheck: %s\n(see levelcheck --help)\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    app::LevelCheckOptions options;
    std::optional<std::string> assets;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) options.frames = std::atoi(argv[++i]);
        else if (arg == "--assets") {
            if (i + 1 >= argc) return Usage("missing value after --assets");
            assets = argv[++i];
        } else if (arg == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg.rfind("-", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            assets = arg;
        }
    }
    const app::AssetFolderChoice folder = app::ChooseAssetFolder(assets);
    if (folder.badOption) return Usage(folder.error);
    if (folder.folder.empty()) {
        std::fprintf(stderr, "levelcheck: %s\n", folder.error.c_str());
        return 1;
    }
    options.assetRoot = folder.folder;
    auto problems = app::CheckLevels(options);
    for (const auto& p : problems) std::printf("%s: %s\n", p.asset.c_str(), p.message.c_str());
    if (problems.empty()) std::puts("levelcheck: every scene and prefab is fine");
    return problems.empty() ? 0 : 1;
}
