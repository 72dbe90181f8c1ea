#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlInput.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/options/ControlBindings.h"
#include "game/options/OptionsModule.h"
#include "game/ui/OptionsMenu.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Options::OptionsModule;
using testing_support::FRAME;
namespace Controls = Platformer::Controls;

namespace {

// A scene of the game's own, driven the way a player drives it: controls, keys and taps.
struct Played {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(std::string(FROSTBOUND_SOURCE_DIR) + "/assets");
    testing_support::InputFeed* feed = nullptr;

    explicit Played(const std::string& scene) {
        feed = &e->AddModule<testing_support::InputFeed>(e->input);
        EXPECT_TRUE(e->sceneManager.LoadSceneNow(scene)) << e->sceneManager.lastLoadError();
        e->RunFrames(2, FRAME);
    }
    void Tap(Control c) {
        feed->Press(c);
        e->Frame(FRAME);
        feed->Release(c);
        e->Frame(FRAME);
    }
    // A click at a point of the 1280x720 layout.
    void Click(float x, float y) {
        feed->queued.push_back([=](Input& in) { in.AddPointer({0, {x / 1280, y / 720}, true}); });
        e->Frame(FRAME);
        feed->queued.push_back([=](Input& in) { in.AddPointer({0, {x / 1280, y / 720}, false}); });
        e->Frame(FRAME);
    }
    void Key(const std::string& name) {
        feed->queued.push_back([name](Input& in) { in.NoteKeyDown(name); });
        e->Frame(FRAME);
    }
    OptionsMenu& menu() { return *e->Find("Options")->GetComponent<OptionsMenu>(); }
    bool Active(const std::string& path) {
        GameObject* o = e->activeScene().FindIncludingInactive(path);
        return o && o->activeInHierarchy();
    }
    std::string Focused() {
        Selectable* s = e->GetModule<UiModule>()->eventSystem().selected();
        return s ? s->gameObject().name() : "nothing";
    }
    std::string TextOf(const std::string& path) { return e->activeScene().FindIncludingInactive(path)->GetComponent<Text>()->text; }
};

}  // namespace

TEST(OptionsMenu, TheMainMenuOpensItAndKeysWorkItsSettings) {
    Played p("MainMenuScene");
    p.Click(1120, 660);  // the Options button, bottom right
    ASSERT_TRUE(p.menu().isOpen());
    EXPECT_TRUE(p.Active("Options/Page"));
    EXPECT_FALSE(p.Active("Canvas")) << "the menu it covers is hidden";
    EXPECT_EQ(p.Focused(), "Master");

    // Left on the master slider lowers it a tenth, and the sound with it.
    p.Tap(Controls::LEFT);
    const auto& current = p.e->GetModule<OptionsModule>()->current();
    EXPECT_NEAR(current.masterVolume, 0.9f, 1e-5f);
    EXPECT_NEAR(AudioListener::volume, 0.9f, 1e-5f);
    // Down to the music slider, and down the rows to screen jolt, which right switches off.
    p.Tap(Controls::DROP);
    EXPECT_EQ(p.Focused(), "Music");
    p.Tap(Controls::LEFT);
    EXPECT_NEAR(p.e->GetModule<Audio>()->musicVolume, 0.9f, 1e-5f);
    for (int i = 0; i < 5; ++i) p.Tap(Controls::DROP);
    EXPECT_EQ(p.Focused(), "Screen Jolt");
    p.Tap(Controls::RIGHT);
    EXPECT_FALSE(current.screenJolt);
    EXPECT_EQ(p.TextOf("Options/Page/Screen Jolt/Value"), "Off");
    p.Tap(Controls::SUBMIT);
    EXPECT_TRUE(current.screenJolt) << "confirm steps it too";
    EXPECT_EQ(p.e->options().GetInt("screenJolt", -1), 1) << "each change is saved";

    p.Tap(Controls::MENU);
    EXPECT_FALSE(p.menu().isOpen());
    EXPECT_TRUE(p.Active("Canvas"));
    EXPECT_EQ(p.Focused(), "Options Button");
    EXPECT_EQ(p.e->activeScene().name(), "MainMenuScene");
    AudioListener::volume = AudioListener::unmutedVolume = 1;
}

TEST(OptionsMenu, RemappingOnTheControlsPageRefusesAConflictAndBindsAFreeKey) {
    Played p("MainMenuScene");
    p.Tap(Controls::OPTIONS);
    ASSERT_TRUE(p.menu().isOpen());
    p.Click(640 - 130, 600);  // Controls
    ASSERT_TRUE(p.Active("Options/Controls"));
    EXPECT_EQ(p.Focused(), "Left Key");
    p.Tap(Controls::DROP);
    p.Tap(Controls::DROP);
    EXPECT_EQ(p.Focused(), "Jump Key");
    EXPECT_EQ(p.TextOf("Options/Controls/Jump Key/Value"), "Space");

    p.Tap(Controls::SUBMIT);  // choose it: waits for a key
    EXPECT_EQ(p.TextOf("Options/Controls/Message"), "Press a key for Jump (Escape to cancel)");
    p.Key("K");
    EXPECT_EQ(p.TextOf("Options/Controls/Message"), "'K' is already bound to Cast");
    EXPECT_EQ(p.e->input.KeysOf(Controls::JUMP), (std::vector<std::string>{"Space", "W", "Up"}));

    p.Tap(Controls::SUBMIT);
    p.Key("L");
    EXPECT_EQ(p.TextOf("Options/Controls/Jump Key/Value"), "L");
    EXPECT_EQ(p.e->options().GetString("bind.jump.key"), "L");
    EXPECT_EQ(p.Focused(), "Jump Key");

    // Escape while waiting only stops waiting; the next one goes back a page, then closes.
    p.Tap(Controls::SUBMIT);
    p.Key("Escape");
    p.Tap(Controls::MENU);
    EXPECT_EQ(p.e->input.KeysOf(Controls::JUMP), std::vector<std::string>{"L"});
    EXPECT_TRUE(p.Active("Options/Page"));
    p.Tap(Controls::MENU);
    EXPECT_FALSE(p.menu().isOpen());
}

TEST(OptionsMenu, InALevelItIsThePauseAndTheMenuKeyThatClosesItStaysInTheLevel) {
    Played p("Tutorial_level_winter");
    auto* player = Platformer::Mechanics::GameController::Instance->playerController.get();
    ASSERT_NE(player, nullptr);
    p.Tap(Controls::OPTIONS);
    ASSERT_TRUE(p.menu().isOpen());
    EXPECT_EQ(p.e->time.timeScale, 0);
    EXPECT_FALSE(p.Active("TouchControls"));
    EXPECT_FALSE(player->controlEnabled) << "confirming in the menu must not also jump";
    const Vector3 at = player->gameObject().transform().position();
    p.feed->Press(Controls::RIGHT);
    p.e->RunFrames(30, FRAME);
    p.feed->Release(Controls::RIGHT);
    p.e->Frame(FRAME);
    EXPECT_EQ(player->gameObject().transform().position().x, at.x) << "the game stands still";

    p.Tap(Controls::MENU);
    p.e->RunFrames(3, FRAME);
    EXPECT_FALSE(p.menu().isOpen());
    EXPECT_EQ(p.e->time.timeScale, 1);
    EXPECT_TRUE(player->controlEnabled);
    EXPECT_EQ(p.e->activeScene().name(), "Tutorial_level_winter") << "closing the screen does not leave the level";

    // The HUD's button opens it with a click too; with it closed, the menu key leaves as before.
    p.Click(640 + 180, 36);
    EXPECT_TRUE(p.menu().isOpen());
    p.Click(640 + 130, 600);  // Back
    EXPECT_FALSE(p.menu().isOpen());
    p.Tap(Controls::MENU);
    p.e->Frame(FRAME);
    EXPECT_EQ(p.e->activeScene().name(), "MainMenuScene");
}

TEST(OptionsMenu, APauseTheWindowOrAGamepadAsksForOpensItInALevelOnly) {
    auto requestPause = [](Played& p) {
        p.feed->queued.push_back([](Input& in) { in.RequestPause(); });
        p.e->Frame(FRAME);
    };
    {
        Played level("Tutorial_level_winter");
        requestPause(level);
        ASSERT_TRUE(level.menu().isOpen());
        EXPECT_EQ(level.e->time.timeScale, 0);
        requestPause(level);  // a second one while paused changes nothing
        EXPECT_TRUE(level.menu().isOpen());
        level.Tap(Controls::MENU);
        EXPECT_FALSE(level.menu().isOpen());
        EXPECT_EQ(level.e->time.timeScale, 1);
    }
    Played menu("MainMenuScene");
    requestPause(menu);
    EXPECT_FALSE(menu.menu().isOpen());
    EXPECT_TRUE(menu.Active("Canvas"));
}

// A phone's back button: in a level it pauses and goes back out again, on the main menu it closes
// what is over the menu first and leaves the game from the menu itself.
TEST(OptionsMenu, ThePhonesBackButtonPausesALevelAndLeavesFromTheMainMenu) {
    {
        Played level("Tutorial_level_winter");
        level.Tap(Controls::BACK);
        ASSERT_TRUE(level.menu().isOpen());
        EXPECT_EQ(level.e->time.timeScale, 0);
        level.Click(640 - 130, 600);  // Controls
        ASSERT_TRUE(level.menu().controlsPage->activeSelf());
        level.Tap(Controls::BACK);
        EXPECT_TRUE(level.menu().optionsPage->activeSelf()) << "back one screen";
        level.Tap(Controls::BACK);
        EXPECT_FALSE(level.menu().isOpen());
        EXPECT_EQ(level.e->time.timeScale, 1);
        EXPECT_EQ(level.e->activeScene().name(), "Tutorial_level_winter");
        EXPECT_FALSE(level.e->IsQuitRequested());
    }
    Played menu("MainMenuScene");
    menu.Tap(Controls::OPTIONS);
    ASSERT_TRUE(menu.menu().isOpen());
    menu.Tap(Controls::BACK);
    EXPECT_FALSE(menu.menu().isOpen());
    EXPECT_FALSE(menu.e->IsQuitRequested()) << "the press that closed the options does not also leave";
    menu.Tap(Controls::BACK);
    EXPECT_TRUE(menu.e->IsQuitRequested());
}

// Sent to the background, a level pauses and its sound holds; back in front, the sound goes on but
// the game waits on the pause screen for the player.
TEST(OptionsMenu, ALevelSentToTheBackgroundStaysPausedOnReturn) {
    Played p("Tutorial_level_winter");
    auto& sdl = p.e->AddModule<SdlInput>(p.e->input);
    auto app = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        sdl.Handle(e);
    };
    app(SDL_APP_WILLENTERBACKGROUND);
    app(SDL_APP_DIDENTERBACKGROUND);
    p.e->Frame(FRAME);
    ASSERT_TRUE(p.menu().isOpen());
    EXPECT_EQ(p.e->time.timeScale, 0);
    EXPECT_TRUE(p.e->GetModule<Audio>()->paused());
    p.e->RunFrames(5, FRAME);
    app(SDL_APP_WILLENTERFOREGROUND);
    app(SDL_APP_DIDENTERFOREGROUND);
    p.e->RunFrames(3, FRAME);
    EXPECT_FALSE(p.e->GetModule<Audio>()->paused());
    EXPECT_TRUE(p.menu().isOpen()) << "the player resumes, not the phone";
    EXPECT_EQ(p.e->time.timeScale, 0);
}

// The key cap by the main menu's Options button names the options key as bound, or the pad's own
// button after a pad was played, and is gone on a touch screen.
TEST(OptionsMenu, TheMenusHintNamesTheKeyOrPadButtonInForce) {
    Played p("MainMenuScene");
    auto* image = p.e->Find("Canvas/Options Button/Hint")->GetComponent<Image>();
    auto* label = p.e->Find("Canvas/Options Button/Hint/Label")->GetComponent<Text>();
    auto shows = [&] {
        p.e->Frame(FRAME);
        return image->enabled() ? image->sprite + " '" + label->text + "'" : std::string("nothing");
    };
    EXPECT_EQ(shows(), "mechanisms/key 'P'");
    Platformer::Options::Rebind(p.e->input, p.e->options(), Controls::OPTIONS, Platformer::Options::Device::KEYBOARD, "O");
    EXPECT_EQ(shows(), "mechanisms/key 'O'");
    p.e->input.NotePad(PadStyle::NINTENDO);
    EXPECT_EQ(shows(), "mechanisms/glyph_nintendo_back ''");
    p.e->input.NoteDevice(InputDevice::TOUCH);
    EXPECT_EQ(shows(), "nothing");
}
