// Reads every art source under assets/art/ and writes the atlases: one entry point shared by the
// artgen tool and the test that checks the committed atlases match their sources.
#pragma once

#include <string>
#include <vector>

namespace artgen {

/// Builds every atlas from `sourceDir` into `outDir` (and scaled previews into `previewDir` unless
/// it is empty); returns the files written. Throws std::runtime_error naming the source at fault.
std::vector<std::string> GenerateAtlases(const std::string& sourceDir, const std::string& outDir, const std::string& previewDir);

}  // namespace artgen
