// SoundController: the sound switch. It mutes and unmutes all game audio through the master volume
// and shows the matching icon; the volume outlives scenes but is not saved.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

class SoundController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> soundImage;
    /// Icons ("<atlas>/<sprite>") shown while muted and while sound is on.
    std::string soundMute, soundOn;

    static void Describe(engine::TypeBuilder<SoundController>& t);

    void Start() override;
    void ToggleSound();
    void MuteAllSound();
    void UnMuteAllSound();

private:
    void ShowIcon(const std::string& sprite);
};
