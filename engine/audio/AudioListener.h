// AudioListener: the one master volume over all game audio (0 silences everything, 1 is full).
// It lives for the whole run, across scenes, and is not saved; the sound module applies it each frame.
#pragma once

namespace engine {

class AudioListener {
public:
    /// 0..1; values outside are clamped when applied.
    static inline float volume = 1.0f;
    /// The level the sound switch turns the volume back up to (the player's master volume).
    static inline float unmutedVolume = 1.0f;
};

}  // namespace engine
