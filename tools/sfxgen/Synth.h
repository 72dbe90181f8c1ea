// Synth: the small synthesiser behind the game's sounds. A Voice is one oscillator (or noise) with
// an envelope, pitch slide, vibrato, arpeggio and filters; voices are rendered into a float buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sfxgen {

constexpr int RATE = 22050;

struct Voice {
    enum class Wave { SINE, SQUARE, TRIANGLE, SAW, NOISE } wave = Wave::SQUARE;
    double freq = 440;      // Hz at the start
    double freqEnd = 0;     // Hz at the end of the slide; 0 keeps the pitch
    double slide = 0;       // seconds the slide takes; 0 = the whole note
    double duty = 0.5;      // square wave's high fraction
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;  // seconds, level 0..1
    double volume = 1;
    double vibratoHz = 0, vibratoCents = 0;
    std::vector<int> arpeggio;  // semitones stepped through every `arpRate` s
    double arpRate = 0.06;
    double lowpass = 0, lowpassEnd = 0;  // one-pole cutoffs in Hz; 0 = open
    double highpass = 0;
    double detuneCents = 0;  // a second oscillator this far off thickens the tone

    /// Reads the fields present in `j` over the current values; throws on an unknown key or wave.
    void Read(const nlohmann::json& j);
};

/// Adds `voice` held for `gate` s (then released) from `start` s into `out` (grown as needed).
void Render(const Voice& voice, double start, double gate, std::uint32_t seed, std::vector<double>& out);

/// Scales to `peak` (0..1 of full scale) and fades the first and last milliseconds, so nothing clicks.
void Finish(std::vector<double>& samples, double peak, double fadeIn, double fadeOut);

/// Frequency of a note name ("A4" = 440 Hz, "C#3", "Bb2"); throws on a bad name.
double NoteFrequency(const std::string& name);

/// 16-bit mono PCM WAV at RATE.
std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples);

}  // namespace sfxgen
