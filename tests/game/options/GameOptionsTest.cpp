/*
 * Checks that the player's options are kept in an options.db of their own, that bad stored values
 * fall back to defaults, and that a change reaches the sound levels and the camera shake. The
 * storage tests change options through OptionsModule and read them back with a second engine or
 * with GameOptions::Load on the same file. The sound and camera tests change options on a running
 * engine and measure voice gains and the camera offset. The listener's volumes and the platformer
 * model are reached without an engine, so what a test leaves in them outlives its engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/FollowCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Simulation.h"
#include "game/model/PlatformerModel.h"
#include "game/options/GameOptions.h"
#include "game/options/OptionsModule.h"
#include "game/view/CMVcamController.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using Platformer::Options::GameOptions;
using Platformer::Options::OptionsModule;
using testing_support::MakeTestEngine;
using testing_support::TempDir;

namespace {

// The volumes are binary fractions, which a float holds exactly, so comparing whole GameOptions
// with == after a trip through the store does not hinge on rounding.
GameOptions Changed() {
    GameOptions o;
    o.masterVolume = 0.5f;
    o.musicVolume = 0.25f;
    o.effectsVolume = 0.75f;
    o.fullscreen = true;
    o.windowScale = 2;
    o.vsync = false;
    o.screenJolt = false;
    o.showFrameTime = true;
    o.vibration = false;
    o.windowWidth = 900;
    o.windowHeight = 500;
    o.windowX = -1200;  // on a display left of the main one
    o.windowY = 40;
    return o;
}

}  // namespace

TEST(GameOptions, ChangesSurviveARestartInTheirOwnFileBesideTheProgress) {
    TempDir dir("frostbound-options");
    const std::string progress = (dir.path / "settings.db").string();
    {
        // Only the progress path is passed in; the engine works out the options path from it. The
        // inner scope destroys this engine before the second one opens the same files, so the
        // values found later can only have come from disk.
        auto e = MakeTestEngine(testing_support::FixtureAssets(), progress);
        EXPECT_EQ(e->GetModule<OptionsModule>()->current(), GameOptions{}) << "a first start has the defaults";
        EXPECT_TRUE(e->GetModule<OptionsModule>()->Set(Changed()));
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path / "options.db"));
    auto e = MakeTestEngine(testing_support::FixtureAssets(), progress);
    EXPECT_EQ(e->GetModule<OptionsModule>()->current(), Changed());
    for (const char* key : {"masterVolume", "windowScale", "vibration"}) EXPECT_FALSE(e->settings().HasKey(key)) << key << " is not progress";
    // What the options drive is set from them at start.
    EXPECT_FLOAT_EQ(e->GetModule<Audio>()->musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(e->GetModule<Audio>()->effectsVolume, 0.75f);
    EXPECT_FLOAT_EQ(AudioListener::unmutedVolume, 0.5f);
    EXPECT_FALSE(OptionsModule::ScreenJoltOn(*e));
    // These are static members shared by engines in the same process, so the half volume set at
    // start would otherwise carry over into later tests.
    AudioListener::volume = AudioListener::unmutedVolume = 1;
}

TEST(GameOptions, ABrokenFileIsSetAsideWithAWarningAndPlayGoesOnFromDefaults) {
    TempDir dir("frostbound-options");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine tries to open the file.
    std::ofstream(dir.path / "options.db") << "not a database, just some words that were here";
    auto e = MakeTestEngine(testing_support::FixtureAssets(), (dir.path / "settings.db").string());
    EXPECT_EQ(e->GetModule<OptionsModule>()->current(), GameOptions{});
    EXPECT_TRUE(e->log.Contains("options.db' is not a readable settings database")) << "the player is told";
    bool setAside = false;
    // The set-aside file's name goes on after "unreadable-", so the folder is searched by prefix
    // instead of for one exact name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        setAside = setAside || entry.path().filename().string().starts_with("options.db.unreadable-");
    EXPECT_TRUE(setAside);
    // The new file works: a change is kept.
    EXPECT_TRUE(e->GetModule<OptionsModule>()->Set(Changed()));
    // This opens the file a second time while the engine still runs, so Set must have written the
    // change through and not just kept it in memory.
    EXPECT_EQ(GameOptions::Load(SettingsStore((dir.path / "options.db").string())), Changed());
}

TEST(GameOptions, ABadStoredValueIsNamedAndReadsAsItsDefault) {
    // One bad entry: write stores it, and key is the name the warning has to give. Where a pair of
    // values is written, key is the half that is out of range.
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> write;
    };
    // Both wrong ranges and wrong kinds are covered. A float 1.0 under screenJolt is refused
    // although it could pass for true, and so is the integer 2 under vsync.
    const Case cases[] = {
        {"masterVolume", [](SettingsStore& s) { s.SetFloat("masterVolume", 1.5f); }},
        {"musicVolume", [](SettingsStore& s) { s.SetString("musicVolume", "loud"); }},
        {"windowScale", [](SettingsStore& s) { s.SetInt("windowScale", 0); }},
        {"windowScale", [](SettingsStore& s) { s.SetInt("windowScale", 7); }},
        {"vsync", [](SettingsStore& s) { s.SetInt("vsync", 2); }},
        {"screenJolt", [](SettingsStore& s) { s.SetFloat("screenJolt", 1.0f); }},
        // A size too small (or too big) for a window goes, and the other half of it with it.
        {"windowWidth", [](SettingsStore& s) { s.SetInt("windowWidth", 100); s.SetInt("windowHeight", 500); }},
        {"windowHeight", [](SettingsStore& s) { s.SetInt("windowWidth", 900); s.SetInt("windowHeight", 99999); }},
        {"windowX", [](SettingsStore& s) { s.SetInt("windowX", 100000000); s.SetInt("windowY", 40); }},
    };
    for (const Case& c : cases) {
        // A new in-memory store for each case keeps one bad value from leaking into the next.
        SettingsStore store(":memory:");
        store.SetFloat("effectsVolume", 0.3f);  // a good value next to the bad one is kept
        c.write(store);
        Log log;
        log.SetSink(nullptr);
        // Comparing the whole struct also checks the dropped partner: with width 100 and height
        // 500 stored, the height must come back as the default too, not as 500.
        GameOptions expected;
        expected.effectsVolume = 0.3f;
        EXPECT_EQ(GameOptions::Load(store, &log), expected) << c.key;
        // The closing quote is part of the text searched for, so a longer key that merely starts
        // the same does not match.
        EXPECT_TRUE(log.Contains(std::string("options: '") + c.key + "'")) << c.key;
    }
}

TEST(GameOptions, TheWindowIsRememberedAsItWasLeftAndAMenuSizeReplacesADraggedOne) {
    TempDir dir("frostbound-options");
    const std::string progress = (dir.path / "settings.db").string();
    const std::string file = (dir.path / "options.db").string();
    {
        auto e = MakeTestEngine(testing_support::FixtureAssets(), progress);
        auto& options = *e->GetModule<OptionsModule>();
        // The arguments are the fullscreen flag, then width, height, x and y.
        EXPECT_TRUE(options.RememberWindow(false, 1000, 600, 50, 60));
        // Gone fullscreen: the windowed size and place are kept for coming back from it.
        EXPECT_TRUE(options.RememberWindow(true, 1920, 1080, 0, 0));
    }
    GameOptions stored = GameOptions::Load(SettingsStore(file));
    EXPECT_TRUE(stored.fullscreen);
    // The values are those of the first call; the 1920 by 1080 at 0, 0 reported in fullscreen must
    // not replace them.
    EXPECT_EQ(std::tie(stored.windowWidth, stored.windowHeight, stored.windowX, stored.windowY), std::make_tuple(1000, 600, 50, 60));

    auto e = MakeTestEngine(testing_support::FixtureAssets(), progress);
    auto& options = *e->GetModule<OptionsModule>();
    EXPECT_EQ(options.current(), stored);
    // Set takes a complete GameOptions, so a single change starts from a copy of the current ones;
    // starting from a fresh struct would reset the rest.
    GameOptions next = options.current();
    next.vsync = false;
    options.Set(next);
    EXPECT_EQ(options.current().windowWidth, 1000) << "another option leaves the dragged size alone";
    // The copy still carries 1000 by 600, yet both must come back as 0: choosing a new windowScale
    // makes Set discard the dragged size, in the file as well.
    next.windowScale = 2;
    options.Set(next);
    EXPECT_EQ(std::tie(options.current().windowWidth, options.current().windowHeight), std::make_tuple(0, 0));
    EXPECT_EQ(GameOptions::Load(SettingsStore(file)).windowWidth, 0);
}

TEST(GameOptions, TheOptionsFileFollowsTheProgressFile) {
    EXPECT_EQ(Engine::OptionsPathBeside(":memory:"), ":memory:") << "tests and the simulator touch no player's files";
    // The folder is kept and only the file name changes, so saves/run/progress.db leads to
    // saves/run/options.db.
    EXPECT_EQ(Engine::OptionsPathBeside("saves/run/progress.db"), (std::filesystem::path("saves/run") / "options.db").string());
    EXPECT_EQ(std::filesystem::path(Engine::OptionsPathBeside("")).parent_path(),
              std::filesystem::path(SettingsStore::DefaultPath()).parent_path());
}

// The two levels under the master: a playing music source and effect follow a change within the frame,
// and a sound started after it starts at its bus's level.
TEST(SoundBuses, MusicAndEffectsLevelsScaleTheirOwnVoicesOnly) {
    TempDir dir("frostbound-buses");
    // Clip names are paths below audio/ without the extension, so this file is "hit" and the next
    // one "music/theme".
    testing_support::WriteFile(dir.path / "audio/hit.wav", testing_support::SineWav(1.0f));
    testing_support::WriteFile(dir.path / "audio/music/theme.wav", testing_support::SineWav(1.0f));
    auto e = MakeTestEngine(dir.path.string());
    Audio& audio = *e->GetModule<Audio>();
    // Casting to a reference throws std::bad_cast if the engine runs on another backend, so the
    // test stops here instead of reading gains from the wrong object.
    auto& null = dynamic_cast<NullAudioBackend&>(audio.backend());
    // Gives -1 for a voice the backend does not know, which keeps a missing voice apart from one
    // playing at gain 0.
    auto gainOf = [&](int voice) {
        float gain = -1, pan = 0;
        return null.Inspect(voice, gain, pan) ? gain : -1;
    };
    auto& music = e->activeScene().CreateGameObject("Music").AddComponent<AudioSource>();
    music.volume = 0.8f;
    music.loop = true;
    music.clip = audio.Clip("music/theme");
    music.Play();
    // The source does not hand out its voice number here, so the first live one from 1 to 15 is
    // taken. The search has to come before the effect starts, or it could pick up that voice
    // instead.
    int musicVoice = 0;
    for (int v = 1; v < 16 && !musicVoice; ++v)
        if (gainOf(v) >= 0) musicVoice = v;
    ASSERT_NE(musicVoice, 0);
    auto& effects = e->activeScene().CreateGameObject("Effects").AddComponent<AudioSource>();
    const int effectVoice = audio.StartSourceVoice(effects, audio.Clip("hit"), 1.0f, true);

    GameOptions o;
    o.musicVolume = 0.5f;
    o.effectsVolume = 0.25f;
    e->GetModule<OptionsModule>()->Set(o);
    // Voices already playing take the new levels during a frame, so the gains are read after one:
    // 0.8 * 0.5 = 0.4 for the music and 1 * 0.25 for the effect.
    e->Frame(testing_support::FRAME);
    EXPECT_NEAR(gainOf(musicVoice), 0.8f * 0.5f, 1e-5f);
    EXPECT_NEAR(gainOf(effectVoice), 0.25f, 1e-5f);
    // No frame runs between starting this sound and reading its gain, so the level has to be
    // applied at the start itself.
    EXPECT_NEAR(gainOf(audio.PlayClipAtPoint(audio.Clip("hit"), {0, 0, 0}, 1.0f)), 0.25f, 1e-5f);
}

TEST(ScreenJolt, SwitchedOffTheCameraStaysAtRest) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("LevelCamera");
    auto& cam = go.AddComponent<FollowCamera>();
    cam.followOffset = {0, 1.5f, -10};
    auto model = Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>();
    // The model outlives this test's engine while the camera belongs to its scene, so the pointer
    // is cleared at the end; left in place it would dangle.
    model->virtualCamera = &cam;
    auto& jolt = go.AddComponent<CMVcamController>();
    e->Frame(testing_support::FRAME);
    GameOptions off;
    off.screenJolt = false;
    e->GetModule<OptionsModule>()->Set(off);
    jolt.ShakeCamera(true);
    // Exact comparison is meant: with the jolt off the offset must not be touched at all. It is
    // read straight after ShakeCamera, with no frame between.
    EXPECT_EQ(cam.followOffset.x, 0);
    EXPECT_EQ(cam.followOffset.y, 1.5f);
    e->GetModule<OptionsModule>()->Set(GameOptions{});
    jolt.ShakeCamera(true);
    // Movement on either axis is enough, since the shake need not change both.
    EXPECT_NE(cam.followOffset.x == 0 && cam.followOffset.y == 1.5f, true) << "on again, it jolts";
    model->virtualCamera = nullptr;
}
