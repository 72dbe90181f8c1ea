// AudioBackend: what the sound module asks of a device. Voices are numbered from 1 and never reused,
// so a stale number held by a finished sound can never stop or change a newer one.
#pragma once

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` at `gain` (0..1) and `pan` (-1 left .. 1 right), played `pitch` times as fast (and as high);
    /// the voice number, or 0 when it cannot play.
    virtual int Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch = 1.0f) = 0;
    /// Changes a playing voice's gain and pan (ignored once it has ended).
    virtual void Set(int voice, float gain, float pan) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// The listener's volume over every voice (0 silences all).
    virtual void SetMasterVolume(float volume) = 0;
    /// Real (unscaled) seconds passed since the last call; a device keeps its own clock.
    virtual void Advance(float /*seconds*/) {}
    /// Holds every voice where it is (the app went to the background) and lets them go on again.
    virtual void SetPaused(bool /*paused*/) {}
    /// True for a real sound device.
    virtual bool HasDevice() const = 0;
    /// The last failure (a clip the device cannot decode, no free channel), then clears it.
    virtual std::string TakeError() { return {}; }

    /// Pitches are kept to whole hundredths, so a clip needs at most a few resampled copies.
    static float QuantisePitch(float pitch) { return static_cast<float>(static_cast<int>(std::clamp(pitch, 0.25f, 4.0f) * 100 + 0.5f)) / 100; }
};

}  // namespace engine
