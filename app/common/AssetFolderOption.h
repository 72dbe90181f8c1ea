// The asset folder a program runs with: the one given with --assets, else the game's own. Shared
// by frostbound, frostbound-sim and levelcheck, so all three accept and refuse the same folders.
#pragma once

#include <optional>
#include <string>

namespace app {

struct AssetFolderChoice {
    std::string folder;       // empty when there is none to run with
    std::string error;        // why not, worded for the command line
    bool badOption = false;   // the --assets value is at fault (a usage error), not the installation
};

/// The --assets value when one was given, else the game's own folder.
AssetFolderChoice ChooseAssetFolder(const std::optional<std::string>& requested);

}  // namespace app
