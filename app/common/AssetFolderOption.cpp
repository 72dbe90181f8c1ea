/*
 * Settles which asset folder to run with: a requested folder is either taken or refused, with no
 * fallback to the game's own, and without a request the engine's search decides.
 */
#include "app/common/AssetFolderOption.h"

#include <filesystem>

#include "engine/assets/AssetFolder.h"

namespace app {

namespace fs = std::filesystem;

AssetFolderChoice ChooseAssetFolder(const std::optional<std::string>& requested) {
    AssetFolderChoice choice;
    std::error_code error;
    if (requested) {
        const std::string& dir = *requested;
        if (dir.empty()) choice.error = "--assets needs a folder";
        else if (!fs::exists(dir, error)) choice.error = "--assets " + dir + ": no such folder";
        else if (!fs::is_directory(dir, error)) choice.error = "--assets " + dir + ": not a folder";
        else choice.folder = dir;
        // Each refusal above leaves folder empty, so emptiness marks the option as at fault. A
        // failed search further down leaves badOption false.
        choice.badOption = choice.folder.empty();
        return choice;
    }
#ifdef __ANDROID__
    // The assets are inside the APK, read through SDL by names relative to their top; there is no
    // folder to look for.
    choice.folder = ".";
    return choice;
#endif
    const fs::path programDir = engine::ProgramDir();
    const fs::path found = engine::FindAssetFolder(programDir);
    // The error_code overload turns a failed lookup into false instead of an exception, so it ends
    // in the message below.
    if (fs::is_directory(found, error)) {
        choice.folder = found.string();
        return choice;
    }
    choice.error = "cannot find the game's assets; looked in";
    for (const fs::path& place : engine::AssetFolderCandidates(programDir)) choice.error.append(" ").append(place.string());
    choice.error += " (name the folder with --assets DIR)";
    return choice;
}

}  // namespace app
