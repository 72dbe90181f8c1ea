// sfxgen: makes the game's sound effects and music loops from the parameter files in
// assets/audio/src/*.json, writing 16-bit mono WAV files beside them in assets/audio/.
//   sfxgen [--assets DIR] [--check]     --check compares instead of writing (exit 1 on a difference)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/Sound.h"
#include "tools/sfxgen/Synth.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector instead of an error, so under --check a WAV
// not yet made counts as a difference.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Levels come from the float samples, before EncodeWav turns them into 16 bits. Samples 0.6 and
// -0.8 give peak 0.8, a sum of squares of 1.0 and rms sqrt(1.0 / 2) = 0.707. An empty sound prints
// zeros, the test on empty() avoiding a division by zero.
void PrintLevels(const sfxgen::Sound& s) {
    double peak = 0, sum = 0;
    for (double v : s.samples) peak = std::max(peak, std::abs(v)), sum += v * v;
    const double rms = s.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.samples.size()));
    std::printf("%-22s %6.2f s  peak %5.3f  rms %5.3f\n", s.output.c_str(),
                static_cast<double>(s.samples.size()) / sfxgen::RATE, peak, rms);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = FROSTBOUND_ASSET_ROOT;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An --assets with no folder after it fails the i + 1 < argc test and ends in the usage
        // message with exit code 2.
        if (arg == "--check") check = true;
        else if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
        else {
            std::fprintf(stderr, "usage: sfxgen [--assets DIR] [--check]\n");
            return 2;
        }
    }
    const fs::path audio = assets / "audio", sources = audio / "src";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(sources))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // directory_iterator promises no order; sorting keeps the output, and which bad file is
    // reported first, the same on every machine.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "sfxgen: no parameter files in %s\n", sources.string().c_str());
        return 1;
    }
    int differences = 0;
    for (const fs::path& file : files) {
        sfxgen::Sound sound;
        // The first file that fails to parse or build ends the run; WAVs written for files sorted
        // before it stay on disk.
        try {
            std::ifstream in(file);
            sound = sfxgen::BuildSound(file.stem().string(), nlohmann::json::parse(in));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sfxgen: %s: %s\n", file.filename().string().c_str(), e.what());
            return 1;
        }
        const std::vector<std::uint8_t> wav = sfxgen::EncodeWav(sound.samples);
        const fs::path target = audio / sound.output;
        // Checking carries on after a mismatch so that one run lists every stale WAV. The
        // comparison is byte for byte, so building a sound must give identical samples each time.
        if (check) {
            if (ReadBytes(target) != wav) {
                std::fprintf(stderr, "sfxgen: audio/%s does not match %s (run sfxgen)\n", sound.output.c_str(),
                             file.filename().string().c_str());
                ++differences;
            }
            continue;
        }
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        PrintLevels(sound);
    }
    // Only --check raises the count, so a run that writes reaches this point with 0.
    return differences ? 1 : 0;
}
