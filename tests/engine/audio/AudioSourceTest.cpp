/*
 * Runs the engine's audio module against NullAudioBackend, so that voices, gains and pans can be
 * checked without a sound device. AudioWorld builds a temporary asset folder and an engine on top
 * of it; a test then loads clips, plays them through an AudioSource or PlayClipAtPoint, steps
 * frames, and asks the backend which voices are left and how loud they are. Playback here advances
 * with the frames the test runs, not with the clock. The master volume is static and shared by the
 * tests, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::TempDir;

namespace {

// An engine whose asset root holds a few generated clips.
struct AudioWorld {
    // Declared before the engine, so it is destroyed after it and the asset folder outlives the
    // engine that reads from it.
    TempDir dir{"frostbound-audio"};
    std::unique_ptr<Engine> e;
    AudioWorld() {
        testing_support::WriteFile(dir.path / "audio/short.wav", testing_support::SineWav(0.25f));
        testing_support::WriteFile(dir.path / "audio/music/long.wav", testing_support::SineWav(2.0f, 220, 22050, 2));
        // A RIFF header that breaks off right after the data tag, with no format chunk, so there
        // is nothing to tell the rate or channel count from.
        const std::string broken = "RIFF\x01\x02\x03\x04WAVEdata";
        testing_support::WriteFile(dir.path / "audio/broken.wav", std::vector<std::uint8_t>(broken.begin(), broken.end()));
        e = testing_support::MakeTestEngine(dir.path.string());
        // The volume is static and outlives an engine. Setting it here and again in the destructor
        // keeps a test that ends muted from silencing the next one.
        AudioListener::volume = 1;
    }
    ~AudioWorld() { AudioListener::volume = 1; }
    Audio& audio() { return *e->GetModule<Audio>(); }
    // Casting to a reference throws std::bad_cast if the engine runs on another backend, so a
    // wrong setup fails at once.
    NullAudioBackend& null() { return dynamic_cast<NullAudioBackend&>(audio().backend()); }
    // Gives -1 for a voice the backend doesn't know, which keeps a voice that ended apart from one
    // playing at gain 0.
    float GainOf(int voice) {
        float gain = -1, pan = 0;
        return null().Inspect(voice, gain, pan) ? gain : -1;
    }
};

}  // namespace

TEST(AudioClip, LoadsOnceAndReportsMissingOrBrokenFiles) {
    AudioWorld w;
    std::string error;
    AudioClipPtr clip = w.audio().LoadClip("short", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_TRUE(w.audio().LoadClip("short.wav", error)) << "a name with its extension finds that file";
    // Compares pointers: a second load under the same name must hand back the same clip object.
    EXPECT_EQ(w.audio().LoadClip("short", error), clip);
    AudioClipPtr music = w.audio().LoadClip("music/long", error);
    ASSERT_TRUE(music) << error;
    EXPECT_EQ(music->channels(), 2);
    EXPECT_NEAR(music->length(), 2.0f, 1e-3f);

    struct Case { const char* name; const char* message; };
    for (auto c : {Case{"nothing", "audio: no clip 'nothing'"}, Case{"broken", "audio: audio/broken.wav: "},
                   Case{"../outside", "audio: clip '../outside'"}}) {
        // Cleared so that the message of the previous case can't satisfy the check for this one.
        error.clear();
        EXPECT_FALSE(w.audio().LoadClip(c.name, error)) << c.name;
        // rfind with position 0 succeeds only if the message starts with the expected text. What
        // follows is left open, such as the reason after "audio/broken.wav: ".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    // Clip takes no error argument: it returns null as LoadClip does, but puts the message in the
    // engine log.
    EXPECT_FALSE(w.audio().Clip("nothing"));
    EXPECT_TRUE(w.e->log.Contains("audio: no clip 'nothing'"));
}

TEST(AudioClip, ReadsOggLengthWithoutADevice) {
    AudioWorld w;
    const std::string out = (w.dir.path / "audio/tone.ogg").string();
    // Needs an ffmpeg with libvorbis on the path; without one the assertion on the exit status
    // ends the test.
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=330:duration=0.75:sample_rate=22050 "
                                "-c:a libvorbis " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string error;
    AudioClipPtr clip = w.audio().LoadClip("tone", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), AudioClip::Format::OGG);
    EXPECT_EQ(clip->frequency(), 22050);
    // 0.75 s at 22050 Hz is 16537.5 samples, so the length can't come out exact; 10 ms of slack is
    // allowed.
    EXPECT_NEAR(clip->length(), 0.75f, 0.01f);
    const std::string cut = "OggS\x00\x02";
    EXPECT_THROW(AudioClip::FromBytes("cut", std::vector<std::uint8_t>(cut.begin(), cut.end())), std::runtime_error);
}

TEST(AudioClip, SceneFieldsNameClipsAndFailOnMissingOnes) {
    AudioWorld w;
    Json ok = Json::parse(R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "music/long", "loop": true}]}]})");
    auto scene = w.e->assets.BuildScene("S", ok, "scenes/S.json");
    AudioSource* source = scene->Find("Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip->name(), "music/long");

    Json bad = Json::parse(R"({"objects": [{"name": "Chest", "components": [{"type": "AudioSource", "clip": "creak"}]}]})");
    // Caught by hand rather than with EXPECT_THROW because the text matters: it has to lead from
    // the scene file to the object, the field and the cause.
    try {
        w.e->assets.BuildScene("S", bad, "scenes/S.json");
        FAIL() << "a missing clip must fail the load";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("scenes/S.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Chest"), std::string::npos) << what;
        EXPECT_NE(what.find("clip"), std::string::npos) << what;
        EXPECT_NE(what.find("audio: no clip 'creak'"), std::string::npos) << what;
    }
}

TEST(AudioSource, PlaysForTheClipsLengthLoopsAndStops) {
    AudioWorld w;
    GameObject& go = w.e->activeScene().CreateGameObject("Speaker");
    auto& source = go.AddComponent<AudioSource>();
    source.Play();  // no clip: nothing to play
    EXPECT_FALSE(source.isPlaying());
    source.clip = w.audio().Clip("short");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    w.e->RunFrames(12, FRAME);  // 0.2 s of 0.25
    EXPECT_TRUE(source.isPlaying());
    // 16 frames in total make about 0.267 s, just past the clip's 0.25 s.
    w.e->RunFrames(4, FRAME);
    EXPECT_FALSE(source.isPlaying());

    source.pitch = 2;  // twice as fast: done in half the time
    source.Play();
    // At pitch 2 the clip lasts 0.125 s, and 8 frames are about 0.133 s.
    w.e->RunFrames(8, FRAME);
    EXPECT_FALSE(source.isPlaying());
    source.pitch = 1;

    source.loop = true;
    source.Play();
    // One second, four times the clip's length, so only looping can keep it playing.
    w.e->RunFrames(60, FRAME);
    EXPECT_TRUE(source.isPlaying());
    source.Play();  // restarts: still exactly one voice
    EXPECT_EQ(w.null().Voices().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(w.null().Voices().empty());
}

TEST(AudioSource, OneShotsLayerFollowVolumeAndEndWithTheirSource) {
    AudioWorld w;
    GameObject& go = w.e->activeScene().CreateGameObject("Skeleton");
    auto& source = go.AddComponent<AudioSource>();
    source.clip = w.audio().Clip("music/long");
    source.volume = 0.5f;
    source.Play();
    source.PlayOneShot(w.audio().Clip("short"), 0.5f);
    // The voices are listed here with the one from Play first and the one-shot second; the gain
    // checks below rely on that order.
    auto voices = w.null().Voices();
    ASSERT_EQ(voices.size(), 2u);
    // A one-shot's gain is the source's volume times its own scale: 0.5 * 0.5 = 0.25. After the
    // change to 0.8 it becomes 0.8 * 0.5 = 0.4, so the scale has to be kept with the voice.
    EXPECT_FLOAT_EQ(w.GainOf(voices[1]), 0.25f);
    source.volume = 0.8f;  // a fade moves the volume; playing voices follow by the end of the frame
    w.e->Frame(FRAME);
    EXPECT_FLOAT_EQ(w.GainOf(voices[0]), 0.8f);
    EXPECT_FLOAT_EQ(w.GainOf(voices[1]), 0.4f);

    source.Stop();  // stops the one-shot too, as a dying enemy cuts its hurt sound
    EXPECT_TRUE(w.null().Voices().empty());
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(w.e->log.Contains("audio: PlayOneShot without a clip on 'Skeleton'"));

    source.Play();
    // The same clip as the one already playing: a one-shot adds a voice where a second Play would
    // replace it.
    source.PlayOneShot(source.clip);
    EXPECT_EQ(w.null().Voices().size(), 2u);
    // Destruction waits for the end of the frame, so a frame must run before the voices are
    // counted.
    w.e->Destroy(go);
    w.e->Frame(FRAME);
    EXPECT_TRUE(w.null().Voices().empty());

    GameObject& other = w.e->activeScene().CreateGameObject("Radio");
    auto& radio = other.AddComponent<AudioSource>();
    radio.clip = w.audio().Clip("short");
    radio.Play();
    other.SetActive(false);
    // No frame runs in between: deactivating the object stops its sound immediately.
    EXPECT_FALSE(radio.isPlaying());
}

TEST(AudioListener, MasterVolumeScalesEveryVoiceAndZeroSilences) {
    AudioWorld w;
    GameObject& go = w.e->activeScene().CreateGameObject("Music");
    auto& source = go.AddComponent<AudioSource>();
    source.clip = w.audio().Clip("music/long");
    source.volume = 0.5f;
    source.Play();
    int voice = w.null().Voices().at(0);
    AudioListener::volume = 0;
    w.e->Frame(FRAME);
    EXPECT_FLOAT_EQ(w.GainOf(voice), 0);
    int point = w.audio().PlayClipAtPoint(w.audio().Clip("short"), {0, 0, 0});
    // Also shows that a muted point sound still gets a voice, since GainOf would give -1 without
    // one. It can therefore be heard again once the volume is raised.
    EXPECT_FLOAT_EQ(w.GainOf(point), 0);  // muted at once, not from the next frame
    AudioListener::volume = 1;
    w.e->Frame(FRAME);
    EXPECT_FLOAT_EQ(w.GainOf(voice), 0.5f);
}

TEST(AudioListener, PointSoundsArePannedAndFadedByDistanceToTheMainCamera) {
    AudioWorld w;
    AudioClipPtr clip = w.audio().Clip("short");
    float gain = 0, pan = 0;
    // Without a camera the sound plays centred at its volume.
    int centred = w.audio().PlayClipAtPoint(clip, {100, 0, 0}, 0.7f);
    ASSERT_TRUE(w.null().Inspect(centred, gain, pan));
    EXPECT_FLOAT_EQ(gain, 0.7f);
    EXPECT_FLOAT_EQ(pan, 0);

    GameObject& camera = w.e->activeScene().CreateGameObject("Main Camera");
    // The tag is what marks the object as the main camera; no camera component is added.
    camera.tag = "MainCamera";
    camera.transform().localPosition = {10, 5, -10};
    // With the camera at x 10 and y 5, a sound 7 units to the side pans half-way at full gain. At
    // 16 units the pan has reached its limit of 1 and the gain is down to 0.5, and 16 units
    // straight below gives the same gain with no pan. At 30 units the gain is 0.
    struct Case { Vector3 at; float gain, pan; };
    for (auto c : {Case{{10, 5, 0}, 1, 0}, Case{{17, 5, 0}, 1, 0.5f}, Case{{3, 5, 0}, 1, -0.5f}, Case{{26, 5, 0}, 0.5f, 1},
                   Case{{10, -11, 0}, 0.5f, 0}, Case{{40, 5, 0}, 0, 1}}) {
        int voice = w.audio().PlayClipAtPoint(clip, c.at, 1);
        if (c.gain == 0) {
            // Voice 0 means that nothing was started, so there is nothing to inspect.
            EXPECT_EQ(voice, 0) << "an inaudible sound takes no voice";
            continue;
        }
        ASSERT_TRUE(w.null().Inspect(voice, gain, pan)) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(gain, c.gain, 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(pan, c.pan, 1e-5f) << c.at.x << "," << c.at.y;
    }
    // 20 frames are about 0.33 s, longer than the 0.25 s clip.
    w.e->RunFrames(20, FRAME);  // point sounds end with their clip
    EXPECT_TRUE(w.null().Voices().empty());
}

TEST(Audio, LeavingASceneSilencesItsSounds) {
    AudioWorld w;
    // The next scene is built by an empty function, so it adds no sounds of its own to the count.
    w.e->sceneManager.Register("Next", [](Scene&) {});
    auto& music = w.e->activeScene().CreateGameObject("Music").AddComponent<AudioSource>();
    music.clip = w.audio().Clip("music/long");
    music.loop = true;
    music.Play();
    w.audio().PlayClipAtPoint(w.audio().Clip("music/long"), {0, 0, 0});
    ASSERT_EQ(w.null().Voices().size(), 2u);
    // The test steps no frame, so neither sound can have run out: the voices have to be ended by
    // the scene change. The point sound belongs to no AudioSource and must be stopped as well.
    ASSERT_TRUE(w.e->sceneManager.LoadSceneNow("Next"));
    EXPECT_TRUE(w.null().Voices().empty()) << "the music and the clip played at a point of the old scene";
}
