// Reads every art source under assets/art/ and writes the atlases and the icons: entry points shared
// by the artgen tool and the test that checks the committed outputs match their sources.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace artgen {

/// One art source file, read with its keys in file order; throws std::runtime_error naming the file.
nlohmann::ordered_json ReadSource(const std::string& path);

/// Builds every atlas from `sourceDir` into `outDir` (and scaled previews into `previewDir` unless
/// it is empty); returns the files written. Throws std::runtime_error naming the source at fault.
std::vector<std::string> GenerateAtlases(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir);
/// Draws the game's icon from `sourceDir`/icon.json at each of its sizes into `outDir`; returns the files written.
std::vector<std::string> GenerateIcons(const std::string& sourceDir, const std::string& outDir);

}  // namespace artgen
