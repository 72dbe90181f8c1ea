/*
 * Builds a finished list of samples from a JSON description. BuildSound picks the path by "kind":
 * an effect renders its layers into one growing buffer, while music renders each track apart and
 * adds it to a loop of fixed length, with an optional echo over the whole mix. Both paths play
 * their voices through Render and end in Finish, which levels and fades the result. The noise seed
 * goes up by one for each voice rendered, so noises differ from one another yet repeat on the next
 * run.
 */
#include "tools/sfxgen/Sound.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/sfxgen/Synth.h"

namespace sfxgen {

namespace {

// Only a missing key gives the fallback. A value of another type, null included, throws instead of
// being quietly replaced.
double Number(const nlohmann::json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    return j[key].get<double>();
}

// A layer is a voice plus when it plays: "start", "gate" (held seconds), "repeat" times "every" s apart.
std::vector<double> BuildEffect(const nlohmann::json& j) {
    std::vector<double> out;
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        throw std::runtime_error("an effect needs a non-empty \"layers\" array");
    std::uint32_t seed = static_cast<std::uint32_t>(Number(j, "seed", 1));
    for (const auto& layer : j["layers"]) {
        // Voice::Read throws on fields it doesn't know, so the timing keys are taken out of a copy
        // first. A new timing key must be added to this list as well.
        nlohmann::json voiceFields = layer;
        for (const char* key : {"start", "gate", "repeat", "every", "pitchStep"}) voiceFields.erase(key);
        Voice voice;
        voice.Read(voiceFields);
        const double start = Number(layer, "start", 0), gate = Number(layer, "gate", 0.1);
        const int repeat = static_cast<int>(Number(layer, "repeat", 1));
        // Without "every", each repeat starts as the one before is let go, so its release sounds
        // under the next.
        const double every = Number(layer, "every", gate);
        // Each repeat can climb or fall by a number of semitones (a coin's two notes, a fanfare).
        const double pitchStep = Number(layer, "pitchStep", 0);
        // Each repeat starts from a fresh copy of the voice, so the pitch ratio counts from the
        // layer's own pitch and doesn't build up. A repeat of 0 leaves the layer silent.
        for (int r = 0; r < repeat; ++r) {
            Voice v = voice;
            // Twelve semitones double the pitch. With pitchStep 7 the third play (r = 2) is 14
            // semitones up: 440 Hz becomes about 988.
            double ratio = std::pow(2.0, pitchStep * r / 12.0);
            v.freq *= ratio;
            if (v.freqEnd > 0) v.freqEnd *= ratio;
            Render(v, start + r * every, gate, seed++, out);
        }
    }
    // Adds silence at the end. The default 0.02 s is longer than the 0.01 s fade-out BuildSound
    // asks for, so the fade doesn't cut into the last release.
    out.resize(out.size() + static_cast<size_t>(Number(j, "tail", 0.02) * RATE), 0.0);
    return out;
}

// The delay is in seconds; feedback is the share of each echo that is repeated, and mix is how
// loud the echoes are added.
struct Echo {
    double delay = 0, feedback = 0, mix = 0;
};

void ApplyEcho(std::vector<double>& s, const Echo& e) {
    const auto d = static_cast<size_t>(e.delay * RATE);
    // A delay under one sample must stop here, or each wet sample would be built from itself.
    if (d == 0 || e.mix <= 0) return;
    std::vector<double> wet(s.size(), 0.0);
    // With feedback 0.5 a single click of 1 comes back as 1, 0.5 and 0.25 at one, two and three
    // delays, before mix. The dry sound is left alone until the echoes are complete. The buffer
    // keeps its length, so later echoes are dropped.
    for (size_t i = d; i < s.size(); ++i) wet[i] = s[i - d] + e.feedback * wet[i - d];
    for (size_t i = 0; i < s.size(); ++i) s[i] += e.mix * wet[i];
}

// A pattern is space-separated steps: a note ("C4"), a chord ("C4+E4+G4"), "x" (a hit at the
// instrument's own pitch), "." (rest) or "-" (hold the previous note one more step).
std::vector<double> BuildMusic(const nlohmann::json& j) {
    // The defaults give 8 * 4 = 32 beats of 0.6 s, a loop of 19.2 s.
    const double bpm = Number(j, "bpm", 100), beats = Number(j, "bars", 8) * Number(j, "beatsPerBar", 4);
    const double beat = 60.0 / bpm, loopLength = beats * beat;
    const auto total = static_cast<size_t>(std::lround(loopLength * RATE));
    std::vector<double> mix(total, 0.0);
    std::map<std::string, Voice> instruments;
    if (!j.contains("instruments") || !j.contains("tracks")) throw std::runtime_error("music needs \"instruments\" and \"tracks\"");
    // Fields are read over a new voice's defaults. All instruments are read before any track, so a
    // mistake in an unused one is reported too.
    for (const auto& [name, fields] : j["instruments"].items()) instruments[name].Read(fields);
    std::uint32_t seed = static_cast<std::uint32_t>(Number(j, "seed", 1));
    for (const auto& track : j["tracks"]) {
        const std::string name = track.value("instrument", "");
        auto it = instruments.find(name);
        if (it == instruments.end()) throw std::runtime_error("track plays unknown instrument '" + name + "'");
        const double step = Number(track, "step", 0.5) * beat, gateShare = Number(track, "gate", 0.8);
        const double volume = Number(track, "volume", 1);
        std::string text;
        // The space after each bar keeps its last step from running into the first step of the
        // next.
        if (track["pattern"].is_array())
            for (const auto& bar : track["pattern"]) text += bar.get<std::string>() + " ";
        else
            text = track["pattern"].get<std::string>();
        std::vector<std::string> steps;
        std::istringstream words(text);
        for (std::string w; words >> w;) steps.push_back(w);
        if (steps.empty()) throw std::runtime_error("track '" + name + "' has an empty pattern");
        // A 19.2 s loop with steps of 0.3 s has 64. A shorter pattern starts over until they are
        // filled.
        const auto count = static_cast<size_t>(std::lround(loopLength / step));
        std::vector<double> part;
        for (size_t i = 0; i < count; ++i) {
            const std::string& token = steps[i % steps.size()];
            // A hold starts no sound of its own, as the note before it has already counted it.
            // After a rest it is just more silence.
            if (token == "." || token == "-") continue;
            size_t held = 1;  // this step plus the holds that follow it
            while (i + held < count && steps[(i + held) % steps.size()] == "-") ++held;
            std::vector<double> freqs;
            if (token == "x") {
                freqs.push_back(it->second.freq);
            } else {
                std::istringstream chord(token);
                for (std::string note; std::getline(chord, note, '+');) freqs.push_back(NoteFrequency(note));
            }
            for (double f : freqs) {
                Voice v = it->second;
                // The glide's end moves with its start, so the instrument keeps the same interval
                // on every note.
                const double ratio = f / v.freq;
                v.freq = f;
                if (v.freqEnd > 0) v.freqEnd *= ratio;
                // Dividing by the square root of the number of notes keeps chords from being much
                // louder than single notes: each of four plays at half volume.
                v.volume *= volume / static_cast<double>(freqs.size() > 1 ? std::sqrt(freqs.size()) : 1.0);
                // The gate share shortens only the last step held. "C4 - -" with steps of 0.3 s
                // and gate 0.8 is held for (3 - 1 + 0.8) * 0.3 = 0.84 s.
                Render(v, static_cast<double>(i) * step, (static_cast<double>(held) - 1 + gateShare) * step, seed++, part);
            }
        }
        // A release that runs past the loop's end is cut, so the loop keeps its exact length.
        for (size_t i = 0; i < std::min(part.size(), total); ++i) mix[i] += part[i];
    }
    if (j.contains("echo")) {
        const auto& e = j["echo"];
        ApplyEcho(mix, {Number(e, "delay", 0.3), Number(e, "feedback", 0.3), Number(e, "mix", 0.25)});
    }
    return mix;
}

}  // namespace

// The kind also decides the folder, the default peak and the fades. A missing or unknown kind
// throws.
Sound BuildSound(const std::string& stem, const nlohmann::json& source) {
    const std::string kind = source.value("kind", "");
    Sound sound;
    if (kind == "effect") {
        sound.output = stem + ".wav";
        sound.samples = BuildEffect(source);
        Finish(sound.samples, Number(source, "peak", 0.7), 0.002, 0.01);
    } else if (kind == "music") {
        sound.output = "music/" + stem + ".wav";
        sound.samples = BuildMusic(source);
        Finish(sound.samples, Number(source, "peak", 0.6), 0.005, 0.03);
    } else {
        throw std::runtime_error("\"kind\" must be \"effect\" or \"music\"");
    }
    return sound;
}

}  // namespace sfxgen
