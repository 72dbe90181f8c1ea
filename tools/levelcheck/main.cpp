// levelcheck: checks every scene and prefab of the asset folder; prints one line a problem and
// exits 1 when there is any. Usage: levelcheck [asset-folder] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/LevelChecker.h"

int main(int argc, char** argv) {
    app::LevelCheckOptions options;
    options.assetRoot = FROSTBOUND_ASSET_ROOT;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) options.frames = std::atoi(argv[++i]);
        else if (arg == "--help") {
            std::puts("usage: levelcheck [asset-folder] [--frames N]\nLoads every prefab and scene, runs each scene N frames (300) headless, and lists every problem.");
            return 0;
        } else options.assetRoot = arg;
    }
    auto problems = app::CheckLevels(options);
    for (const auto& p : problems) std::printf("%s: %s\n", p.asset.c_str(), p.message.c_str());
    if (problems.empty()) std::puts("levelcheck: every scene and prefab is fine");
    return problems.empty() ? 0 : 1;
}
