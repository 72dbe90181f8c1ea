#include "engine/assets/AssetFolder.h"

#include <SDL.h>

#include <fstream>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildTreeNote = "frostbound-assets.txt";

}  // namespace

std::vector<fs::path> AssetFolderCandidates(const fs::path& programDir) {
    std::vector<fs::path> candidates;
    if (std::ifstream note{programDir / kBuildTreeNote}) {
        std::string line;
        std::getline(note, line);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) candidates.push_back((programDir / line).lexically_normal());
    }
    // The install's layout, relative from the programs' folder to the data folder (set by the build).
    candidates.push_back((programDir / FROSTBOUND_INSTALLED_ASSETS).lexically_normal());
    return candidates;
}

fs::path FindAssetFolder(const fs::path& programDir) {
#ifdef __ANDROID__
    // The APK's assets, which SDL_RWFromFile opens by names relative to their top.
    (void)programDir;
    return ".";
#endif
    const std::vector<fs::path> candidates = AssetFolderCandidates(programDir);
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return candidates.back();
}

fs::path ProgramDir() {
    // SDL reads /proc/self/exe (or the platform's equivalent) and needs no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

}  // namespace engine
