/*
 * Keeps no mute flag of its own: the listener's shared volume is the state, and zero means muted.
 * ToggleSound reads it to pick one of the other two calls, each of which sets the volume and then
 * the icon. Start only draws the icon, so it matches whatever volume was already in force.
 */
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
    // Back to the player's master level; a master level of 0 would leave the switch doing nothing.
    const float level = engine::AudioListener::unmutedVolume;
    // An unmuted level of 0.4 comes back as 0.4; a level of 0 becomes 1, so the next toggle sees
    // sound on and mutes.
    engine::AudioListener::volume = level > 0 ? level : 1.0f;
    ShowIcon(soundOn);
}

void SoundController::ShowIcon(const std::string& sprite) {
    if (soundImage) soundImage->sprite = sprite;
}
