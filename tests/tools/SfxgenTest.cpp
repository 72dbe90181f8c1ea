/*
 * Checks the committed sound files in two ways: sfxgen's own check mode must exit with 0, and each
 * listed WAV is loaded through SDL and measured. The measurements cover format, length, loudness,
 * offset and the first and last sample. Effects and music share the same limits except for their
 * length.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string kAudio = std::string(FROSTBOUND_SOURCE_DIR) + "/assets/audio/";

struct Samples {
    std::vector<Sint16> data;
    int rate = 0, channels = 0;
};

// A load failure is recorded without stopping the test, and the empty result then trips the
// caller's ASSERT_FALSE.
Samples ReadWav(const std::string& path) {
    Samples s;
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return s;
    }
    EXPECT_EQ(wavFormat.format, AUDIO_S16LSB) << path;
    s.rate = wavFormat.freq;
    s.channels = wavFormat.channels;
    // The length is in bytes and a sample takes two, hence the halving. The samples are copied out
    // before SDL's buffer is freed.
    s.data.assign(reinterpret_cast<Sint16*>(buffer), reinterpret_cast<Sint16*>(buffer) + length / 2);
    SDL_FreeWAV(buffer);
    return s;
}

}  // namespace

TEST(Sfxgen, CommittedSoundsAgreeWithTheirParameterFiles) {
    const std::string command = std::string(FROSTBOUND_TOOLS_DIR) + "/sfxgen --check --assets " + FROSTBOUND_SOURCE_DIR + "/assets";
    EXPECT_EQ(std::system(command.c_str()), 0) << "regenerate with: sfxgen (then commit assets/audio)";
}

TEST(Sfxgen, SoundsAreMonoUnclippedSensiblyLongAndStartAndEndSilent) {
    struct Case { const char* name; float minSeconds, maxSeconds; };
    std::vector<Case> cases;
    for (const char* effect : {"jump", "swing", "hit", "hurt", "death", "respawn", "coin", "potion", "diamond", "fireball",
                               "arrow", "explosion", "lever", "door", "chest", "break", "button", "popup", "arrow_hit", "fireball_burst",
                               "crate_break", "pot_break", "creature_squash", "beetle_crack"})
        cases.push_back({effect, 0.05f, 2.0f});
    for (const char* music : {"music/menu", "music/winter", "music/cave", "music/heights", "music/dungeon", "music/intro", "music/outro"})
        cases.push_back({music, 8, 16.5f});
    for (const Case& c : cases) {
        Samples s = ReadWav(kAudio + c.name + ".wav");
        ASSERT_FALSE(s.data.empty()) << c.name;
        EXPECT_EQ(s.rate, 22050) << c.name;
        EXPECT_EQ(s.channels, 1) << c.name;
        // Dividing by the rate alone gives seconds because the file is mono: 11025 samples at
        // 22050 last half a second.
        const float seconds = static_cast<float>(s.data.size()) / s.rate;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        int peak = 0;
        double sum = 0, rmsSum = 0;
        // One pass gathers the peak, the sum for the mean and the sum of squares for the RMS
        // level.
        for (Sint16 v : s.data) peak = std::max(peak, std::abs(int(v))), sum += v, rmsSum += double(v) * v;
        // In sample units the limits are a peak below about 29490, an RMS above about 1638 and a
        // mean within about 328 of zero.
        EXPECT_LT(peak, 32767 * 0.9) << c.name << " leaves headroom";
        EXPECT_GT(std::sqrt(rmsSum / s.data.size()), 32767 * 0.05) << c.name << " is audible";
        EXPECT_LT(std::abs(sum / s.data.size()), 32767 * 0.01) << c.name << " has no offset";
        EXPECT_LT(std::abs(int(s.data.front())), 300) << c.name << " starts near zero";
        EXPECT_LT(std::abs(int(s.data.back())), 300) << c.name << " ends near zero";
    }
}
