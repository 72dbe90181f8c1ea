// levelcheck: checks every scene and prefab of the asset folder; prints one line a problem and
// exits 1 when there is any. With --overview it draws the levels' overview pictures instead.
// Usage: levelcheck [--assets DIR] [--frames N] | levelcheck --overview DIR [--scene NAME]...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/common/AssetFolderOption.h"
#include "app/common/LevelChecker.h"
#include "app/common/LevelOverview.h"

namespace {

// Printed as it stands by --help. The tile size's default and its range of 1 to 16 are repeated in
// main, so a change there has to be made here too.
const char* kHelp = R"(usage: levelcheck [--assets DIR] [--frames N]
       levelcheck --overview DIR [--scene NAME]... [--tile-pixels N] [--assets DIR]

Loads every prefab and scene, runs each scene N frames (300) headless, and lists every problem.
The levels played in order are also held to their design rules: three diamonds, one exit, the
camera's bounds the map's area, and a death zone under the map's whole width.

With --overview, draws each level instead into DIR/<Scene>.png: the whole map, fully lit, with
markers for the spawn, the exit, the diamonds, the enemies by kind, levers, doors, potions and
secret areas, and a legend of the markers below it.

options:
  --assets DIR   the asset folder to check, e.g. a designer's copy (default: the game's own,
                 beside the installed program, or the source tree's when run from a build);
                 a folder named alone, "levelcheck DIR", is the same
  --frames N     frames to run each scene (default 300)
  --overview DIR draw the overview pictures into DIR (made when missing)
  --scene NAME   with --overview: draw this scene; repeat for more (default: the four levels)
  --tile-pixels N  with --overview: pixels a tile, 1 to 16 (default 8; fewer when the picture
                 would be wider than 4096)
  --help         this text

exit status: 0 when everything is fine (every picture written), 1 when there is a problem (a
picture that cannot be drawn), 2 for a bad command line.
)";

// Returns the exit status for a bad command line, so that main can report and leave in one
// statement.
int Usage(const std::string& message) {
    std::fprintf(stderr, "levelcheck: %s\n(see levelcheck --help)\n", message.c_str());
    return 2;
}

// Draws the scenes one after another. A scene that fails is reported and counted but doesn't stop
// the rest, and one failure is enough to make the exit status 1.
int DrawOverviews(const std::string& root, const std::string& folder, std::vector<std::string> scenes, int tilePixels) {
    // With an error code, create_directories reports failure here instead of throwing. A folder
    // that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "levelcheck: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    // With no --scene given, the levels from ChainLevels are drawn.
    if (scenes.empty()) scenes = app::ChainLevels();
    int failed = 0;
    for (const std::string& scene : scenes) {
        app::OverviewOptions options;
        options.assetRoot = root;
        options.scene = scene;
        // Scene "Cave" in folder "shots" is written to shots/Cave.png.
        options.file = (std::filesystem::path(folder) / (scene + ".png")).string();
        options.tilePixels = tilePixels;
        const app::OverviewResult result = app::DrawLevelOverview(options);
        if (!result.error.empty()) {
            std::fprintf(stderr, "levelcheck: %s: %s\n", scene.c_str(), result.error.c_str());
            ++failed;
            continue;
        }
        // Prints the tile size from the result, not the one asked for, because a wide map may be
        // drawn with fewer pixels a tile.
        std::printf("%s: %d×%d, %d px a tile, %zu markers\n", options.file.c_str(), result.width, result.height,
                    result.tilePixels, result.markers.size());
    }
    return failed ? 1 : 0;
}

}  // namespace

// Reads the whole command line first, then settles the asset folder, and only then either draws
// overviews or runs the checks; one run never does both.
int main(int argc, char** argv) {
    app::LevelCheckOptions options;
    std::optional<std::string> assets, overview;
    std::vector<std::string> scenes;
    int tilePixels = 8;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) options.frames = std::atoi(argv[++i]);
        else if (arg == "--overview" || arg == "--scene" || arg == "--tile-pixels") {
            // An empty value counts as missing, so --overview can't go on with an empty folder
            // name.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Usage("missing value after " + arg);
            const std::string value = argv[++i];
            if (arg == "--overview") overview = value;
            else if (arg == "--scene") scenes.push_back(value);
            else {
                char* end = nullptr;
                const long n = std::strtol(value.c_str(), &end, 10);
                // The end pointer catches trailing text: "8px" stops at 'p' and is refused, as are
                // 0 and 17. The range is tested on the long, so the cast to int below can't lose
                // anything.
                if (*end != '\0' || n < 1 || n > 16) return Usage("--tile-pixels takes a whole number from 1 to 16");
                tilePixels = static_cast<int>(n);
            }
        }
        else if (arg == "--assets") {
            if (i + 1 >= argc) return Usage("missing value after --assets");
            assets = argv[++i];
        } else if (arg == "--help") {
            // Help was asked for, so it goes to stdout with status 0, and the arguments after it
            // are not read.
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg.rfind("-", 0) == 0) {
            // The test above matches a dash only at the very start, so a folder named "my-assets"
            // still counts as a folder.
            return Usage("unknown option " + arg);
        } else {
            // A bare folder fills the same variable as --assets. If several are given, the last
            // one wins.
            assets = arg;
        }
    }
    // `assets` is still empty when no folder was named, which leaves the choice of a default to
    // ChooseAssetFolder.
    const app::AssetFolderChoice folder = app::ChooseAssetFolder(assets);
    // A bad option is a command line mistake and exits 2; finding no folder at all exits 1.
    if (folder.badOption) return Usage(folder.error);
    if (folder.folder.empty()) {
        std::fprintf(stderr, "levelcheck: %s\n", folder.error.c_str());
        return 1;
    }
    // This has to wait until all arguments are read, since --scene may come before --overview.
    if (!overview && !scenes.empty()) return Usage("--scene picks the levels to draw with --overview");
    if (overview) return DrawOverviews(folder.folder, *overview, scenes, tilePixels);
    options.assetRoot = folder.folder;
    auto problems = app::CheckLevels(options);
    // Problems go to stdout as the program's result, while usage and folder errors go to stderr.
    for (const auto& p : problems) std::printf("%s: %s\n", p.asset.c_str(), p.message.c_str());
    if (problems.empty()) std::puts("levelcheck: every scene and prefab is fine");
    return problems.empty() ? 0 : 1;
}
