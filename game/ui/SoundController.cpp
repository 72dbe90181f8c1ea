#include "game/ui/SoundController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
    t.Field("soundImage", &SoundController::soundImage)
        .Field("soundMute", &SoundController::soundMute)
        .Field("soundOn", &SoundController::soundOn)
        .Method("ToggleSound", &SoundController::ToggleSound)
        .Method("MuteAllSound", &SoundController::MuteAllSound)
        .Method("UnMuteAllSound", &SoundController::UnMuteAllSound);
}

void SoundController::Start() { ShowIcon(engine::AudioListener::volume != 0 ? soundOn : soundMute); }

void SoundController::ToggleSound() {
    if (engine::AudioListener::volume != 0) MuteAllSound();
    else UnMuteAllSound();
}

void SoundController::MuteAllSound() {
    engine::AudioListener::volume = 0;
    ShowIcon(soundMute);
}

void SoundController::UnMuteAllSound() {
    engine::AudioListener::volume = 1;
    ShowIcon(soundOn);
}

void SoundController::ShowIcon(const std::string& sprite) {
    if (soundImage) soundImage->sprite = sprite;
}
