/*
 * Builds a video's music from its JSON source and fits it to exactly the picture's length before
 * encoding it as WAV. Failures while parsing or building are rethrown with the path in front.
 */
#include "tools/videogen/Soundtrack.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/Sound.h"
#include "tools/sfxgen/Synth.h"

namespace videogen {

std::vector<std::uint8_t> Soundtrack(const std::string& audioSrcDir, const std::string& stem, float seconds) {
    const std::string path = audioSrcDir + "/" + stem + ".json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot read the music source");
    sfxgen::Sound sound;
    try {
        sound = sfxgen::BuildSound(stem, nlohmann::json::parse(in));
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (sound.output.rfind("music/", 0) != 0) throw std::runtime_error(path + ": a video's music must be \"kind\": \"music\"");
    std::vector<double>& s = sound.samples;
    const auto length = static_cast<size_t>(std::lround(static_cast<double>(seconds) * sfxgen::RATE));
    if (s.size() > length) {
        // Longer than the picture: the last half second fades away instead of being cut.
        s.resize(length);
        const size_t fade = std::min(length, static_cast<size_t>(sfxgen::RATE / 2));
        // Counts back from the end: the very last sample is multiplied by 0 and earlier ones by
        // steadily more, so the sound ends in silence without a click.
        for (size_t i = 0; i < fade; ++i) s[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    // Pads shorter music with silence; after the cut above it changes nothing.
    s.resize(length, 0.0);
    return sfxgen::EncodeWav(s);
}

}  // namespace videogen
