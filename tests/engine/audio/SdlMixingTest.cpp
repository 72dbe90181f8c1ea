// Plays through SDL_mixer on SDL's disk driver (written to /dev/null) and measures what was mixed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdlAudioBackend.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using testing_support::FRAME;

namespace {

// Collects the device's final mix from the audio thread.
struct MixCapture {
    // Guards samples, which the audio thread appends to while the test thread clears and reads
    // them.
    std::mutex lock;
    std::vector<std::int16_t> samples;  // interleaved left, right

    // Static because SDL_mixer takes a plain function pointer; the capture comes back through the
    // user pointer. len counts bytes, so 4096 bytes are 2048 samples or 1024 stereo frames. The
    // cast relies on the device mixing 16-bit samples.
    static void Callback(void* self, Uint8* stream, int len) {
        auto* c = static_cast<MixCapture*>(self);
        std::lock_guard<std::mutex> guard(c->lock);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        c->samples.insert(c->samples.end(), s, s + len / 2);
    }
    // Drops what was mixed so far, then waits for `frames` fresh stereo frames (the device runs in real time).
    std::vector<std::int16_t> Fresh(size_t frames) {
        {
            // The lock is held just for the clearing. Keeping it through the wait would block the
            // callback that has to deliver the new samples.
            std::lock_guard<std::mutex> guard(lock);
            samples.clear();
        }
        // One buffer may have been mixing while the caller changed something: skip it.
        const size_t skip = 1024 * 2;
        // Polls every 2 ms and gives up after about 3 s, so a device that stops mixing fails the
        // test instead of hanging it.
        for (int waited = 0; waited < 3000; waited += 2) {
            {
                std::lock_guard<std::mutex> guard(lock);
                // Frames count double because both channels are interleaved: for 4096 frames this
                // waits for 2048 + 8192 = 10240 samples and returns the last 8192 of them.
                if (samples.size() >= skip + frames * 2) return {samples.begin() + skip, samples.begin() + skip + frames * 2};
            }
            SDL_Delay(2);
        }
        ADD_FAILURE() << "the audio device mixed nothing";
        return {};
    }
};

// Root mean square of one channel, 0 for left and 1 for right: the channel is the starting offset
// and the step of 2 skips the other one. An empty capture gives 0.
double Rms(const std::vector<std::int16_t>& s, int channel) {
    double sum = 0;
    for (size_t i = channel; i < s.size(); i += 2) sum += double(s[i]) * s[i];
    return s.empty() ? 0 : std::sqrt(sum / (s.size() / 2.0));
}

// Sign changes per second on the left channel: twice the frequency of a pure tone.
double Crossings(const std::vector<std::int16_t>& s) {
    int count = 0;
    for (size_t i = 2; i < s.size(); i += 2) count += (s[i - 2] < 0) != (s[i] < 0);
    // Half the sample count is the number of frames, and dividing by the device rate turns that
    // into seconds.
    return count / (s.size() / 2.0 / SdlAudioBackend::FREQUENCY);
}

// An engine with a real SDL device whose final mix lands in capture. The driver variables must be
// set before OpenDevice, because SDL reads them when it opens the audio.
struct SdlAudioWorld {
    testing_support::TempDir dir{"frostbound-mix"};
    std::unique_ptr<Engine> e;
    MixCapture capture;
    bool open = false;
    // Read by a member initialiser, so the old value is saved before the constructor body
    // overwrites the variable. An empty string stands for unset.
    std::string previousDriver = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";

    SdlAudioWorld() {
        testing_support::WriteFile(dir.path / "audio/tone.wav", testing_support::SineWav(1.0f, 440, 22050, 1, 0.5f));
        testing_support::WriteFile(dir.path / "audio/blip.wav", testing_support::SineWav(0.05f, 880));
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "2", 1);  // ~10x real time, so the test waits only milliseconds
        e = testing_support::MakeTestEngine(dir.path.string());
        AudioListener::volume = 1;
        open = e->GetModule<Audio>()->OpenDevice();
        if (open) Mix_SetPostMix(&MixCapture::Callback, &capture);
    }
    ~SdlAudioWorld() {
        // The callback is unhooked first, as it writes into capture. The engine is then reset by
        // hand: left to the member order, capture would be destroyed before it.
        if (open) Mix_SetPostMix(nullptr, nullptr);
        e.reset();
        if (previousDriver.empty()) unsetenv("SDL_AUDIODRIVER");
        else SDL_setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        AudioListener::volume = 1;
    }
};

}  // namespace

TEST(SdlMixing, RealSamplesAreMixedPannedAndSilencedByMasterVolume) {
    SdlAudioWorld w;
    // Opening can fail on the machine at hand, so the last log line is shown as the reason.
    ASSERT_TRUE(w.open) << (w.e->log.Lines().empty() ? "" : w.e->log.Lines().back().text);
    ASSERT_TRUE(w.e->GetModule<Audio>()->backend().HasDevice());

    auto silent = w.capture.Fresh(2048);
    EXPECT_EQ(Rms(silent, 0) + Rms(silent, 1), 0) << "nothing plays yet";

    GameObject& go = w.e->activeScene().CreateGameObject("Music");
    auto& music = go.AddComponent<AudioSource>();
    music.clip = w.e->GetModule<Audio>()->Clip("tone");
    // Looped because the tone lasts one second and the device plays faster than real time;
    // otherwise it could run out between measurements.
    music.loop = true;
    music.Play();
    w.e->Frame(FRAME);
    auto loud = w.capture.Fresh(4096);
    // A sine of amplitude 0.5 has an RMS of about 0.35 of full scale.
    EXPECT_NEAR(Rms(loud, 0), 0.354 * 32767, 0.05 * 32767);
    EXPECT_NEAR(Rms(loud, 1), Rms(loud, 0), 1.0) << "a source plays centred";
    // A sine changes sign twice per cycle, so 440 Hz gives 880 crossings a second, and 1760 at
    // double pitch.
    EXPECT_NEAR(Crossings(loud), 880, 20) << "the tone is 440 Hz";

    music.pitch = 2;
    music.Play();
    w.e->Frame(FRAME);
    EXPECT_NEAR(Crossings(w.capture.Fresh(4096)), 1760, 40) << "pitch 2 plays an octave up";
    music.pitch = 1;
    music.Play();

    music.volume = 0.25f;
    w.e->Frame(FRAME);
    auto quieter = w.capture.Fresh(4096);
    // Measured against the earlier capture at volume 1, so the ratio is the volume itself.
    EXPECT_NEAR(Rms(quieter, 0) / Rms(loud, 0), 0.25, 0.03);

    AudioListener::volume = 0;
    w.e->Frame(FRAME);
    auto muted = w.capture.Fresh(4096);
    EXPECT_EQ(Rms(muted, 0) + Rms(muted, 1), 0) << "master volume 0 silences everything";
    EXPECT_TRUE(music.isPlaying()) << "muting does not stop sources";

    AudioListener::volume = 1;
    // Stopped so that the point sound is alone in the mix measured below.
    music.Stop();
    GameObject& camera = w.e->activeScene().CreateGameObject("Camera");
    camera.tag = "MainCamera";
    AudioClipPtr tone = music.clip;
    w.e->GetModule<Audio>()->PlayClipAtPoint(tone, {7, 0, 0});  // half-way to the right edge
    w.e->Frame(FRAME);
    auto panned = w.capture.Fresh(4096);
    EXPECT_GT(Rms(panned, 1), 0.3 * 32767);
    // A pan of 0.5 leaves the right channel at full level, about 0.35 of full scale, and halves
    // the left one.
    EXPECT_NEAR(Rms(panned, 0) / Rms(panned, 1), 0.5, 0.05) << "a point to the right sounds mostly on the right";
}

TEST(SdlMixing, WavAndOggClipsStopPlayingWhenTheyEnd) {
    SdlAudioWorld w;
    ASSERT_TRUE(w.open);
    const std::string ogg = (w.dir.path / "audio/blip.ogg").string();
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=660:duration=0.05:sample_rate=22050 "
                                "-c:a libvorbis " + ogg;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Both files share a stem, so the OGG clip is asked for with its extension.
    for (const char* name : {"blip", "blip.ogg"}) {
        GameObject& go = w.e->activeScene().CreateGameObject(name);
        auto& blip = go.AddComponent<AudioSource>();
        blip.clip = w.e->GetModule<Audio>()->Clip(name);
        ASSERT_TRUE(blip.clip) << name;
        blip.Play();
        EXPECT_TRUE(blip.isPlaying()) << name;
        int waited = 0;
        // No engine frame runs in this loop: isPlaying has to turn false from the device's own
        // progress. The limit keeps a voice that never ends from hanging the test.
        while (blip.isPlaying() && waited < 3000) {
            SDL_Delay(2);
            waited += 2;
        }
        EXPECT_FALSE(blip.isPlaying()) << name << " still playing after 3 s";
    }
    // The clips must also play without a single warning in the log.
    EXPECT_EQ(w.e->log.WarningCount(), 0) << w.e->log.Lines().back().text;
}
