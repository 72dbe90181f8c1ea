/*
 * Makes sound from numbers: voices are read from JSON, rendered sample by sample, finished and
 * packed as WAV bytes. Render works out the pitch for each sample, feeds it to Oscillator, filters
 * the result, shapes it with Envelope and adds it to the caller's buffer, so many voices can share
 * one. Finish belongs after the last Render, because it measures the loudest sample of the whole.
 * All running state is local to a call, and the same input and seed give the same noise.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sfxgen {

namespace {

constexpr double TAU = 6.283185307179586;

// Leaves `out` as it was when the key is missing, which is how a voice keeps its defaults.
void ReadNumber(const nlohmann::json& j, const char* key, double& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    out = j[key].get<double>();
}

// A tiny deterministic noise source: the same seed gives the same hiss on every machine.
struct XorShift {
    // Must not start at 0: shifts and XORs of zero stay zero, and the noise would be a constant
    // -1.
    std::uint32_t s;
    double Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state onto -1 up to just under 1; 2147483648 gives 0.
        return static_cast<double>(s) / 2147483648.0 - 1.0;
    }
};

// The loudness at time t: up to 1 over the attack, down to the sustain level over the decay, then
// level until the gate ends. It divides by all three times, so they must be above zero, which
// Voice::Read sees to.
double Envelope(const Voice& v, double t, double gate) {
    auto held = [&](double at) {
        if (at < v.attack) return at / v.attack;
        if (at < v.attack + v.decay) return 1.0 - (1.0 - v.sustain) * (at - v.attack) / v.decay;
        return v.sustain;
    };
    if (t < gate) return held(t);
    double fromRelease = t - gate;
    if (fromRelease >= v.release) return 0;
    // The release falls from the level reached at the gate, not from sustain. With attack 0.1 and
    // gate 0.05 it starts at 0.5, so a short note ends without a jump.
    return held(gate) * (1.0 - fromRelease / v.release);
}

// Expects a phase from 0 up to 1. Only noise uses `held` and `lastPhase`, which the caller must
// keep from sample to sample.
double Oscillator(Voice::Wave wave, double phase, double duty, XorShift& noise, double& held, double& lastPhase) {
    switch (wave) {
        case Voice::Wave::SINE: return std::sin(TAU * phase);
        // Offset by the duty's mean, so narrow pulses do not push the mix off centre.
        case Voice::Wave::SQUARE: return (phase < duty ? 1.0 : -1.0) - (2 * duty - 1);
        // Rises from -1 at phase 0 to 1 at 0.5 and falls back to -1.
        case Voice::Wave::TRIANGLE: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Voice::Wave::SAW: return 2 * phase - 1;
        case Voice::Wave::NOISE:
            // Sample-and-hold at the voice's frequency: low rates rumble, high rates hiss.
            if (phase < lastPhase) held = noise.Next();
            // A phase lower than the last one has wrapped, so a new value is drawn once a cycle:
            // 220 a second at 220 Hz. Until the first wrap `held` keeps the caller's starting
            // value.
            lastPhase = phase;
            return held;
    }
    return 0;
}

}  // namespace

// Reads the given fields over the present values. A misspelt name throws, so it can't pass
// unnoticed.
void Voice::Read(const nlohmann::json& j) {
    // A new field needs an entry here as well as a read below, or sources that use it are refused.
    static const char* known[] = {"wave",    "freq",    "freqEnd",  "slide",      "duty",         "attack",
                                  "decay",   "sustain", "release",  "volume",     "vibratoHz",    "vibratoCents",
                                  "arpeggio", "arpRate", "lowpass", "lowpassEnd", "highpass",     "detuneCents"};
    for (const auto& [key, value] : j.items())
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) == std::end(known))
            throw std::runtime_error("unknown voice field '" + key + "'");
    if (j.contains("wave")) {
        const std::string w = j["wave"].get<std::string>();
        if (w == "sine") wave = Wave::SINE;
        else if (w == "square") wave = Wave::SQUARE;
        else if (w == "triangle") wave = Wave::TRIANGLE;
        else if (w == "saw") wave = Wave::SAW;
        else if (w == "noise") wave = Wave::NOISE;
        else throw std::runtime_error("unknown wave '" + w + "'");
    }
    ReadNumber(j, "freq", freq);
    ReadNumber(j, "freqEnd", freqEnd);
    ReadNumber(j, "slide", slide);
    ReadNumber(j, "duty", duty);
    ReadNumber(j, "attack", attack);
    ReadNumber(j, "decay", decay);
    ReadNumber(j, "sustain", sustain);
    ReadNumber(j, "release", release);
    ReadNumber(j, "volume", volume);
    ReadNumber(j, "vibratoHz", vibratoHz);
    ReadNumber(j, "vibratoCents", vibratoCents);
    ReadNumber(j, "arpRate", arpRate);
    ReadNumber(j, "lowpass", lowpass);
    ReadNumber(j, "lowpassEnd", lowpassEnd);
    ReadNumber(j, "highpass", highpass);
    ReadNumber(j, "detuneCents", detuneCents);
    if (j.contains("arpeggio")) arpeggio = j["arpeggio"].get<std::vector<int>>();
    // At least a millisecond each: Envelope divides by these, and a sudden start or stop would
    // click.
    attack = std::max(attack, 0.001);
    decay = std::max(decay, 0.001);
    release = std::max(release, 0.001);
}

// Adds the voice to `out` from `start` on, growing the buffer when needed and keeping what is
// there. The release comes after the gate, so the sound lasts gate + release.
void Render(const Voice& v, double start, double gate, std::uint32_t seed, std::vector<double>& out) {
    const double length = gate + v.release;
    const auto first = static_cast<size_t>(std::lround(start * RATE));
    const auto count = static_cast<size_t>(std::lround(length * RATE));
    if (out.size() < first + count) out.resize(first + count, 0.0);
    // The multiplication wraps at 32 bits and sets neighbouring seeds far apart; the 1 keeps seed
    // 0 from giving a zero state.
    XorShift noise{seed * 2654435761u + 1u};
    double held = 0, lastPhase = 0, phaseA = 0, phaseB = 0.25;
    double low = 0, highIn = 0, highOut = 0;
    // Without a slide time the glide takes the voice's whole length, release included.
    const double slideTime = v.slide > 0 ? v.slide : length;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Pitch starts from the voice's own frequency at each sample, so glide, arpeggio and
        // vibrato multiply together but never pile up over time.
        double f = v.freq;
        if (v.freqEnd > 0) {
            // Exponential glide: equal musical intervals per unit of time.
            double k = std::min(t / slideTime, 1.0);
            // From 200 to 800 Hz the halfway point is 400, one octave from either end.
            f = v.freq * std::pow(v.freqEnd / v.freq, k);
        }
        if (!v.arpeggio.empty()) {
            // arpRate is the seconds each entry lasts. With 0.05 and three entries, t = 0.12 plays
            // entry 2 and t = 0.16 is back at entry 0.
            const auto step = static_cast<size_t>(t / v.arpRate) % v.arpeggio.size();
            f *= std::pow(2.0, v.arpeggio[step] / 12.0);
        }
        if (v.vibratoHz > 0) f *= std::pow(2.0, v.vibratoCents / 1200.0 * std::sin(TAU * v.vibratoHz * t));
        // Adding up the phase lets the frequency change at any sample without a jump in the wave,
        // which sin(f * t) would not.
        phaseA += f / RATE;
        phaseA -= std::floor(phaseA);
        double s = Oscillator(v.wave, phaseA, v.duty, noise, held, lastPhase);
        if (v.detuneCents != 0 && v.wave != Voice::Wave::NOISE) {
            phaseB += f * std::pow(2.0, v.detuneCents / 1200.0) / RATE;
            phaseB -= std::floor(phaseB);
            double unusedHeld = 0, unusedPhase = 0;
            // The average keeps two detuned waves within the range of one. Noise is left out, as
            // it has no steady pitch to detune.
            s = 0.5 * (s + Oscillator(v.wave, phaseB, v.duty, noise, unusedHeld, unusedPhase));
        }
        if (v.lowpass > 0) {
            // The cutoff glides over the whole length and doesn't follow the slide time.
            double cutoff = v.lowpassEnd > 0 ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, std::min(t / length, 1.0)) : v.lowpass;
            double a = 1.0 - std::exp(-TAU * cutoff / RATE);
            low += a * (s - low);
            s = low;
        }
        if (v.highpass > 0) {
            double a = 1.0 / (1.0 + TAU * v.highpass / RATE);
            // Needs the previous input, so highIn is replaced only after this line.
            highOut = a * (highOut + s - highIn);
            highIn = s;
            s = highOut;
        }
        out[first + i] += s * Envelope(v, t, gate) * v.volume;
    }
}

// Changes the samples in place: filter, measure, then scale and fade. Measuring before the filter
// would miss the wanted peak.
void Finish(std::vector<double>& samples, double peak, double fadeIn, double fadeOut) {
    // A 20 Hz high-pass takes out any offset that slides and filters leave, before measuring the peak.
    const double a = 1.0 / (1.0 + TAU * 20.0 / RATE);
    double in = 0, outPrev = 0;
    for (double& s : samples) {
        outPrev = a * (outPrev + s - in);
        in = s;
        s = outPrev;
    }
    double max = 0;
    for (double s : samples) max = std::max(max, std::abs(s));
    // A silent sound gets scale 0 instead of a division by zero. A loudest sample of 1.4 with peak
    // 0.7 gives 0.5.
    const double scale = max > 0 ? peak / max : 0;
    // The fades are cut to the sound's length, so a very short sound can't make the index below
    // wrap; where they overlap, both apply.
    const size_t rampIn = std::min(samples.size(), static_cast<size_t>(fadeIn * RATE));
    const size_t rampOut = std::min(samples.size(), static_cast<size_t>(fadeOut * RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        double g = scale;
        if (i < rampIn) g *= static_cast<double>(i) / rampIn;
        // The last sample comes out as exactly 0, like the first under the fade-in, so a loop
        // joins without a click.
        if (i >= samples.size() - rampOut) g *= static_cast<double>(samples.size() - 1 - i) / rampOut;
        samples[i] *= g;
    }
}

// Takes a capital letter, at most one '#' or 'b', and an octave in digits; anything else throws.
double NoteFrequency(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note '" + name + "'");
    // Octaves start at C, so A is 9 semitones up. "Cb4" gives -1, which lands on the B of the
    // octave below.
    int semitone = semis[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') semitone++, at++;
    else if (name[at] == 'b') semitone--, at++;
    if (at >= name.size() || name.find_first_not_of("0123456789", at) != std::string::npos)
        throw std::runtime_error("bad note '" + name + "'");
    const int octave = std::stoi(name.substr(at));
    // A4 is 12 * 5 + 9 = 69, the 440 Hz reference, and C4 is 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Writes a 44-byte header and then 16-bit mono samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    // Shifting puts the low byte first, as WAV requires, whatever the machine's own byte order.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The size field leaves out the 8 bytes up to its own end, hence 36 of the 44. The comma
    // operator runs left to right, so the fields land in order.
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    // Format 1 is plain PCM; then one channel, the rate, bytes a second, bytes a sample and bits a
    // sample.
    tag("fmt "), u32(16), u16(1), u16(1), u32(RATE), u32(RATE * 2), u16(2), u16(16);
    tag("data"), u32(dataBytes);
    for (double s : samples) {
        // Clamped first, so 1.5 becomes 32767 and doesn't wrap to a negative value; -1 becomes
        // -32767.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace sfxgen
