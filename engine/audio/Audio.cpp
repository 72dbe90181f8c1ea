/*
 * Loads clips through the engine's assets, starts them as numbered voices on the current backend
 * and keeps two voice lists, one for audio sources and one for points in the world. A start
 * applies the master volume first, scales the gain by the clip's bus, then logs what the backend
 * could not do. Render runs the upkeep: it handles background pausing, advances the backend,
 * refreshes source volumes and drops finished voices. The backend outlives scenes, so
 * SceneUnloading has to stop their voices itself.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdlAudioBackend.h"

namespace engine {

namespace {

// Clips are short effects and loops; anything near this is a mistake, not a sound.
constexpr std::size_t kClipBytes = std::size_t{64} << 20;

// Clips under music/ play on the music bus, every other clip on the effects bus.
bool IsMusic(const AudioClipPtr& clip) { return clip && clip->name().starts_with("music/"); }

}  // namespace

// The silent backend is in place from the start, so the other methods can use backend_ without a
// null check.
Audio::Audio(Engine& engine) : engine(engine), backend_(std::make_unique<NullAudioBackend>()) {
    // Room for the clips a busy stretch of a level plays at points at once (traps, pick-ups), so a
    // steady game never grows the list.
    pointVoices.reserve(16);
}

Audio::~Audio() = default;

bool Audio::OpenDevice() {
    std::string error;
    auto device = SdlAudioBackend::Open(error);
    if (!device) {
        engine.log.Warning("audio: " + error + "; the game runs without sound");
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

// Voice numbers mean something only to the backend that gave them out, so both lists are emptied
// before the old one is destroyed.
void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    sourceVoices.clear();
    pointVoices.clear();
    backend_ = std::move(backend);
    // A clamped master volume is never -1, so the next ApplyMasterVolume is sure to pass the level
    // on to the new backend.
    appliedMaster = -1;
}

// The cache is keyed by the name as asked for, and only successful loads enter it, so a failed
// name is looked up again on the next call.
AudioClipPtr Audio::LoadClip(const std::string& name, std::string& error) {
    auto cached = clips.find(name);
    if (cached != clips.end()) return cached->second;
    const std::filesystem::path asPath(name);
    // Compares whole path parts: "music/../x" is refused, while a name such as "a..b" passes.
    for (const auto& part : asPath)
        if (part == "..") {
            error = "audio: clip '" + name + "' leaves the audio folder";
            return nullptr;
        }
    std::vector<std::string> candidates;
    if (asPath.has_extension())
        candidates = {"audio/" + name};
    else
        candidates = {"audio/" + name + ".wav", "audio/" + name + ".ogg"};
    // Only a missing file moves on to the next candidate. A .wav that exists but cannot be read or
    // parsed ends the search, even if an .ogg lies beside it.
    for (const std::string& path : candidates) {
        std::vector<std::uint8_t> bytes;
        try {
            if (!engine.assets.Exists(path)) {
                engine.assets.Resolve(path);  // a path leaving the folder is an error, not a missing clip
                continue;
            }
            bytes = engine.assets.Open(path).ReadAll(kClipBytes);
        } catch (const std::exception& e) {
            error = std::string("audio: clip '") + name + "': " + e.what();
            return nullptr;
        }
        try {
            AudioClipPtr clip = AudioClip::FromBytes(name, std::move(bytes));
            clips[name] = clip;
            return clip;
        } catch (const std::exception& e) {
            error = "audio: " + path + ": " + e.what();
            return nullptr;
        }
    }
    error = "audio: no clip '" + name + "' (looked for " + candidates.front() + (candidates.size() > 1 ? " and .ogg)" : ")");
    return nullptr;
}

AudioClipPtr Audio::Clip(const std::string& name) {
    std::string error;
    AudioClipPtr clip = LoadClip(name, error);
    if (!clip) engine.log.Warning(error);
    return clip;
}

// With the default distances, a sound 16 units away gets gain 1 - (16 - 8) / (24 - 8) = 0.5, and
// one 7 units to the right gets pan 7 / 14 = 0.5. The 1e-3 floor avoids dividing by zero when
// farDistance is not beyond nearDistance.
void Audio::PointGainPan(Vector2 offset, float& gain, float& pan) const {
    float distance = offset.magnitude();
    gain = distance <= nearDistance ? 1.0f
                                    : std::clamp(1.0f - (distance - nearDistance) / std::max(farDistance - nearDistance, 1e-3f), 0.0f, 1.0f);
    pan = panDistance > 0 ? std::clamp(offset.x / panDistance, -1.0f, 1.0f) : 0.0f;
}

int Audio::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume) {
    if (!clip) return 0;
    float gain = 1, pan = 0;
    // Without a main camera there is no listener position: the sound plays centred.
    if (GameObject* camera = engine.FindWithTag("MainCamera")) {
        Vector3 c = camera->transform().position();
        PointGainPan({position.x - c.x, position.y - c.y}, gain, pan);
    }
    // A sound out of earshot takes no voice; callers get 0, as they do for a null clip.
    if (gain * volume <= 0) return 0;
    ApplyMasterVolume();
    int voice = backend_->Start(clip, std::clamp(gain * volume * BusVolume(clip), 0.0f, 1.0f), pan, false);
    ReportBackendError();
    if (voice) pointVoices.push_back(voice);
    return voice;
}

int Audio::StartSourceVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool loop) {
    ApplyMasterVolume();
    const float bus = BusVolume(clip);
    int voice = backend_->Start(clip, std::clamp(source.volume * volumeScale * bus, 0.0f, 1.0f), 0, loop, source.pitch);
    ReportBackendError();
    // The unscaled volumeScale and the bus are stored, not the final gain, so Render can work the
    // gain out afresh from the current volumes.
    if (voice) sourceVoices.push_back({Ref<AudioSource>(source), &source, voice, volumeScale, IsMusic(clip)});
    return voice;
}

void Audio::StopSourceVoices(const AudioSource& source) {
    // Matches on the stored address without following it, so this does not depend on the Ref still
    // resolving.
    std::erase_if(sourceVoices, [&](const SourceVoice& v) {
        if (v.key != &source) return false;
        backend_->Stop(v.voice);
        return true;
    });
}

float Audio::BusVolume(const AudioClipPtr& clip) const { return BusVolume(IsMusic(clip)); }

float Audio::BusVolume(bool music) const { return std::clamp(music ? musicVolume : effectsVolume, 0.0f, 1.0f); }

void Audio::ApplyMasterVolume() {
    float master = std::clamp(AudioListener::volume, 0.0f, 1.0f);
    // The backend hears of the master volume only when it changes, which makes this cheap to call
    // before every sound.
    if (master != appliedMaster) {
        backend_->SetMasterVolume(master);
        appliedMaster = master;
    }
}

void Audio::Render() {
    ApplyMasterVolume();
    // Nobody hears a game in the background; its sounds wait for the player instead of running out.
    if (engine.input.inBackground() != paused_) {
        paused_ = engine.input.inBackground();
        backend_->SetPaused(paused_);
    }
    // Returning before Advance keeps time from running for the voices, and both lists stay as they
    // are until the game is back.
    if (paused_) return;
    backend_->Advance(engine.time.unscaledDeltaTime());
    // Fades change a source's volume every frame; its voices follow, and die with it.
    std::erase_if(sourceVoices, [&](const SourceVoice& v) {
        AudioSource* source = v.source.get();
        if (!source || !backend_->IsPlaying(v.voice)) {
            // Needed for a voice whose source is gone, which may still be sounding; for one that
            // has already ended, its number is never reused, so no other voice is hit.
            backend_->Stop(v.voice);
            return true;
        }
        // For example, source volume 0.8, scale 0.5 and bus 0.5 give a gain of 0.2.
        backend_->Set(v.voice, std::clamp(source->volume * v.volumeScale * BusVolume(v.music), 0.0f, 1.0f), 0);
        return false;
    });
    std::erase_if(pointVoices, [&](int voice) { return !backend_->IsPlaying(voice); });
}

void Audio::SceneUnloading(Scene& /*scene*/) {
    for (const SourceVoice& v : sourceVoices) backend_->Stop(v.voice);
    sourceVoices.clear();
    for (int voice : pointVoices) backend_->Stop(voice);
    pointVoices.clear();
}

// TakeError clears the message as it returns it, so one failure is logged once.
void Audio::ReportBackendError() {
    std::string error = backend_->TakeError();
    if (!error.empty()) engine.log.Warning("audio: " + error);
}

}  // namespace engine
