// AssetFolder: where the game's assets are, found from the running program rather than compiled
// in, so the build tree, an installed copy and a moved install all find their own.
#pragma once

#include <filesystem>
#include <vector>

namespace engine {

/// The places looked at, in order, for a program in `programDir`:
///  1. the folder named in <programDir>/frostbound-assets.txt, which the build writes next to the
///     programs it makes (the source tree's assets; relative paths count from `programDir`);
///  2. <programDir>/../share/frostbound/assets, where `cmake --install` puts them.
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& programDir);
/// The first candidate that is a folder; when none is, the install's place, so whatever fails to
/// load then names where the assets were expected.
std::filesystem::path FindAssetFolder(const std::filesystem::path& programDir);
/// The folder of the running executable (links resolved), or empty when the system cannot say.
std::filesystem::path ProgramDir();

}  // namespace engine
