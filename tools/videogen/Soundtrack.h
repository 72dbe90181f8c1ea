// Soundtrack: a video's music, made by the game's synthesiser from its music source in audio/src/
// and fitted to the video's length, as the WAV bytes the encoder muxes in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace videogen {

/// The WAV of music source `<audioSrcDir>/<stem>.json`, padded with silence or faded out to `seconds`.
std::vector<std::uint8_t> Soundtrack(const std::string& audioSrcDir, const std::string& stem, float seconds);

}  // namespace videogen
