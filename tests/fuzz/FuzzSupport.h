// What the fuzz entry points share: one headless game engine per process over a scratch copy of
// the game's and the test fixtures' assets, into which each input is written as a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace fuzz {

/// The process's engine, made on first use (making one per input would be most of the work).
engine::Engine& FuzzEngine();
/// The scratch asset folder the engine reads; removed when the process ends normally.
const std::filesystem::path& ScratchRoot();
/// Writes `bytes` as the asset `relative` of the scratch folder.
void WriteAsset(const std::string& relative, std::string_view bytes);
/// Removes the asset `relative` of the scratch folder, if present.
void RemoveAsset(const std::string& relative);

}  // namespace fuzz
