/*
 * Imitates a sound device by counting down each voice's remaining seconds. Start appends a voice,
 * Advance removes those that have run out, and lookups rely on the list staying sorted by id.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    // Binary search works because ids only grow, new voices go to the end and erasing keeps the
    // order.
    auto it = std::lower_bound(voices.begin(), voices.end(), voice, [](const auto& v, int id) { return v.first < id; });
    return it != voices.end() && it->first == voice ? &it->second : nullptr;
}

int NullAudioBackend::Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch) {
    if (!clip) return 0;
    int id = nextVoice++;
    if (voices.capacity() == 0) voices.reserve(32);
    // Pitch shortens the running time: a 3-second clip at pitch 1.5 lasts 2 seconds.
    voices.push_back({id, {clip->length() / QuantisePitch(pitch), gain, pan, loop}});
    return id;
}

void NullAudioBackend::Stop(int voice) {
    std::erase_if(voices, [voice](const auto& v) { return v.first == voice; });
}

void NullAudioBackend::Set(int voice, float gain, float pan) {
    if (Voice* v = Find(voice)) {
        v->gain = gain;
        v->pan = pan;
    }
}

void NullAudioBackend::Advance(float seconds) {
    for (auto& [id, v] : voices) v.remaining -= seconds;
    // A looping voice may count below zero and still stays until Stop removes it.
    std::erase_if(voices, [](const auto& v) { return v.second.remaining <= 0 && !v.second.loop; });
}

// When the voice is not found, gain and pan are left untouched.
bool NullAudioBackend::Inspect(int voice, float& gain, float& pan) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    gain = v->gain * masterVolume;
    pan = v->pan;
    return true;
}

std::vector<int> NullAudioBackend::Voices() const {
    std::vector<int> ids;
    for (const auto& [id, v] : voices) ids.push_back(id);
    return ids;
}

}  // namespace engine
