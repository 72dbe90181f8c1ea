#include "engine/audio/NullAudioBackend.h"

namespace engine {

int NullAudioBackend::Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch) {
    if (!clip) return 0;
    int id = nextVoice++;
    voices[id] = {clip->length() / QuantisePitch(pitch), gain, pan, loop};
    return id;
}

void NullAudioBackend::Set(int voice, float gain, float pan) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.gain = gain;
    it->second.pan = pan;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        v.remaining -= seconds;
        if (v.remaining <= 0 && !v.loop)
            it = voices.erase(it);
        else
            ++it;
    }
}

bool NullAudioBackend::Inspect(int voice, float& gain, float& pan) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    gain = it->second.gain * masterVolume;
    pan = it->second.pan;
    return true;
}

std::vector<int> NullAudioBackend::Voices() const {
    std::vector<int> ids;
    for (const auto& [id, v] : voices) ids.push_back(id);
    return ids;
}

}  // namespace engine
