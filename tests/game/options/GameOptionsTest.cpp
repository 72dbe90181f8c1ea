#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/options/GameOptions.h"
#include "game/options/OptionsModule.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using Platformer::Options::GameOptions;
using Platformer::Options::OptionsModule;
using testing_support::MakeTestEngine;
using testing_support::TempDir;

namespace {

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
    return o;
}

}  // namespace

TEST(GameOptions, ChangesSurviveARestartInTheirOwnFileBesideTheProgress) {
    TempDir dir("frostbound-options");
    const std::string progress = (dir.path / "settings.db").string();
    {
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
    AudioListener::volume = AudioListener::unmutedVolume = 1;
}

TEST(GameOptions, ABrokenFileIsSetAsideWithAWarningAndPlayGoesOnFromDefaults) {
    TempDir dir("frostbound-options");
    std::ofstream(dir.path / "options.db") << "not a database, just some words that were here";
    auto e = MakeTestEngine(testing_support::FixtureAssets(), (dir.path / "settings.db").string());
    EXPECT_EQ(e->GetModule<OptionsModule>()->current(), GameOptions{});
    EXPECT_TRUE(e->log.Contains("options.db' is not a readable settings database")) << "the player is told";
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        setAside = setAside || entry.path().filename().string().starts_with("options.db.unreadable-");
    EXPECT_TRUE(setAside);
    // The new file works: a change is kept.
    EXPECT_TRUE(e->GetModule<OptionsModule>()->Set(Changed()));
    EXPECT_EQ(GameOptions::Load(SettingsStore((dir.path / "options.db").string())), Changed());
}

TEST(GameOptions, ABadStoredValueIsNamedAndReadsAsItsDefault) {
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> write;
    };
    const Case cases[] = {
        {"masterVolume", [](SettingsStore& s) { s.SetFloat("masterVolume", 1.5f); }},
        {"musicVolume", [](SettingsStore& s) { s.SetString("musicVolume", "loud"); }},
        {"windowScale", [](SettingsStore& s) { s.SetInt("windowScale", 0); }},
        {"windowScale", [](SettingsStore& s) { s.SetInt("windowScale", 7); }},
        {"vsync", [](SettingsStore& s) { s.SetInt("vsync", 2); }},
        {"screenJolt", [](SettingsStore& s) { s.SetFloat("screenJolt", 1.0f); }},
    };
    for (const Case& c : cases) {
        SettingsStore store(":memory:");
        store.SetFloat("effectsVolume", 0.3f);  // a good value next to the bad one is kept
        c.write(store);
        Log log;
        log.SetSink(nullptr);
        GameOptions expected;
        expected.effectsVolume = 0.3f;
        EXPECT_EQ(GameOptions::Load(store, &log), expected) << c.key;
        EXPECT_TRUE(log.Contains(std::string("options: '") + c.key + "'")) << c.key;
    }
}

TEST(GameOptions, TheOptionsFileFollowsTheProgressFile) {
    EXPECT_EQ(Engine::OptionsPathBeside(":memory:"), ":memory:") << "tests and the simulator touch no player's files";
    EXPECT_EQ(Engine::OptionsPathBeside("saves/run/progress.db"), (std::filesystem::path("saves/run") / "options.db").string());
    EXPECT_EQ(std::filesystem::path(Engine::OptionsPathBeside("")).parent_path(),
              std::filesystem::path(SettingsStore::DefaultPath()).parent_path());
}
