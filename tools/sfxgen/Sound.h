// Sound: turns one parameter file (an effect made of timed voice layers, or a music loop made of
// instruments playing note patterns) into samples. Same file, same samples, on every run.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sfxgen {

struct Sound {
    std::string output;           // path under the audio folder: "jump.wav", "music/cave.wav"
    std::vector<double> samples;  // mono at RATE, finished (scaled to its peak, faded at both ends)
};

/// Builds the sound of `source` (named by the file's stem); throws std::runtime_error naming the problem.
Sound BuildSound(const std::string& stem, const nlohmann::json& source);

}  // namespace sfxgen
