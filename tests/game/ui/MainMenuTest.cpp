/*
 * Opens the game's real main menu in a test engine and checks what a player finds there: which
 * levels are open, the stored times, the sound switch and focus moved by keys. The Menu helper
 * fills the settings store, loads the scene and runs one frame, in that order, and the tests then
 * read sprites, texts and button states by scene path. AudioListener::volume is static and
 * outlives each engine, so the sound test sets it before building a menu and ends by putting it
 * back to 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/ui/SoundController.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// The game's own menu scene, opened on a store the test fills first.
struct Menu {
    std::unique_ptr<Engine> e = MakeTestEngine(std::string(FROSTBOUND_SOURCE_DIR) + "/assets");

    // Progress is written before the scene loads, so the menu meets it as it would a saved game.
    // The load uses EXPECT because gtest's ASSERT macros cannot be used in a constructor; a failed
    // load is recorded and the test runs on.
    explicit Menu(const std::function<void(SettingsStore&)>& progress = {}) {
        if (progress) progress(e->settings());
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("MainMenuScene"));
        e->Frame(FRAME);
    }
    Button& level(int n) { return *e->Find("Canvas/Level " + std::to_string(n))->GetComponent<Button>(); }
    // The locked state shows in the picture, so this returns the sprite's name, such as
    // "ui/level_2_locked", and not a text.
    std::string caption(int n) { return e->Find("Canvas/Level " + std::to_string(n))->GetComponent<Image>()->sprite; }
    std::string time(int n) { return e->Find("Canvas/Level " + std::to_string(n) + " Time")->GetComponent<Text>()->text; }
};

}  // namespace

TEST(MainMenu, AFreshInstallOpensOnlyLevelOne) {
    Menu menu;
    EXPECT_TRUE(menu.level(1).interactable);
    for (int n : {2, 3, 4}) {
        EXPECT_FALSE(menu.level(n).interactable) << n;
        EXPECT_EQ(menu.caption(n), "ui/level_" + std::to_string(n) + "_locked");
    }
    for (int n : {1, 2, 3, 4}) EXPECT_EQ(menu.time(n), "--:--");
}

TEST(MainMenu, EachDoneFlagOfExactlyOneOpensTheNextLevelAndTimesShowAsStored) {
    Menu menu([](SettingsStore& s) {
        s.SetInt("levelTwoDone", 1);    // level 3 opens though level 1's flag is absent
        s.SetInt("levelThreeDone", 2);  // not 1: level 4 stays locked
        // Three digits after the colon, to show that the menu prints the stored text as it is and
        // does not reformat it.
        s.SetString("Tutorial_level_wintertime", "42:380");
        s.SetString("CaveLeveltime", "07:05");
    });
    EXPECT_FALSE(menu.level(2).interactable);
    EXPECT_TRUE(menu.level(3).interactable);
    EXPECT_EQ(menu.caption(3), "ui/level_3");
    EXPECT_FALSE(menu.level(4).interactable);
    EXPECT_EQ(menu.time(1), "42:380");
    EXPECT_EQ(menu.time(2), "07:05");
    EXPECT_EQ(menu.time(3), "--:--");
}

TEST(SoundSwitch, TogglesTheMasterVolumeAndItsIconAndStartsFromTheCurrentVolume) {
    // Neither 0 nor 1: any sound at all must show the "on" icon, and switching back on below is
    // expected to give 1, not 0.4.
    AudioListener::volume = 0.4f;
    Menu menu;
    auto& sound = *menu.e->Find("Canvas/Sound")->GetComponent<SoundController>();
    Image& icon = *menu.e->Find("Canvas/Sound")->GetComponent<Image>();
    EXPECT_EQ(icon.sprite, "ui/sound_on");
    sound.ToggleSound();
    EXPECT_EQ(AudioListener::volume, 0);
    EXPECT_EQ(icon.sprite, "ui/sound_mute");
    sound.ToggleSound();
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_EQ(icon.sprite, "ui/sound_on");

    AudioListener::volume = 0;
    Menu muted;
    EXPECT_EQ(muted.e->Find("Canvas/Sound")->GetComponent<Image>()->sprite, "ui/sound_mute");
    AudioListener::volume = 1;
}

// Keyboard and gamepad reach the menu's controls: focus starts on Play, moves down to the first
// level and on to Exit, and confirming there ends the game.
TEST(MainMenu, FocusMovesWithTheKeysAndConfirmPresses) {
    Menu menu;
    auto& keys = menu.e->AddModule<testing_support::InputFeed>(menu.e->input);
    // Gives a name even when nothing is selected, so a lost focus fails as a readable mismatch
    // instead of a null access.
    auto focused = [&] {
        engine::Selectable* s = menu.e->GetModule<engine::UiModule>()->eventSystem().selected();
        return s ? s->gameObject().name() : std::string("nothing");
    };
    auto tap = [&](engine::Control control) {
        keys.Press(control);
        menu.e->Frame(FRAME);
        keys.Release(control);
        menu.e->Frame(FRAME);
    };
    // The first press only lands on Play; it does not move past it.
    tap(Platformer::Controls::DROP);
    EXPECT_EQ(focused(), "Play");
    tap(Platformer::Controls::DROP);
    EXPECT_EQ(focused(), "Level 1");
    tap(Platformer::Controls::DROP);
    EXPECT_EQ(focused(), "Exit");
    // Up and down again must end on Exit, which the quit after SUBMIT confirms. Moving alone must
    // not quit.
    tap(Platformer::Controls::UP);
    tap(Platformer::Controls::DROP);
    EXPECT_FALSE(menu.e->IsQuitRequested());
    tap(Platformer::Controls::SUBMIT);
    EXPECT_TRUE(menu.e->IsQuitRequested());
}
