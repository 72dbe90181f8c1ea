#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/mechanics/world/PopUpSystem.h"
#include "game/ui/AttackHandler.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;
namespace Controls = Platformer::Controls;

namespace {

// The shipped TouchControls and a TutorialPopup teaching the sword, its zone 3 units square on the
// origin, and a player body waiting outside it.
struct Lesson {
    std::unique_ptr<Engine> e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    testing_support::InputFeed& keys = e->AddModule<testing_support::InputFeed>(e->input);
    PopUpSystem* popup = nullptr;
    AttackHandler* button = nullptr;
    Image* buttonImage = nullptr;
    GameObject* player = nullptr;

    explicit Lesson(bool dontPopupAgain) {
        button = e->Instantiate(e->assets.Prefab("TouchControls")).GetComponentInChildren<AttackHandler>();
        buttonImage = button->gameObject().GetComponent<Image>();
        GameObject& zone = e->Instantiate(e->assets.Prefab("TutorialPopup"), {0, 0, 0}, {});
        popup = zone.GetComponent<PopUpSystem>();
        popup->control = PopUpSystem::TaughtControl::ATTACK;
        popup->dontPopupAgain = dontPopupAgain;
        player = &e->activeScene().CreateGameObject("Player");
        player->tag = "Player";
        player->transform().localPosition = {10, 1, 0};
        player->AddComponent<Rigidbody2D>().SetGravityScale(0);
        player->AddComponent<BoxCollider2D>();
        e->RunFrames(2, FRAME);
    }
    void Walk(float x) {
        player->GetComponent<Rigidbody2D>()->SetPosition({x, 1});
        e->RunFrames(2, FRAME);
    }
    bool DialogShown() const { return popup->dialogBox->activeSelf(); }
    bool HintShown() const { return popup->keyHint->activeInHierarchy(); }
    // Runs `seconds` and counts how often the button's image flips; `hintFollows` checks the key
    // drawn in the dialog is lit exactly when the button is.
    int Flips(float seconds, bool hintFollows) {
        int flips = 0;
        bool was = buttonImage->enabled();
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i) {
            e->Frame(FRAME);
            flips += buttonImage->enabled() != was;
            was = buttonImage->enabled();
            if (hintFollows) {
                EXPECT_EQ(HintShown(), was) << "frame " << i;
            }
        }
        return flips;
    }
};

}  // namespace

// A visit shows the box and blinks the button (every 0.1 s) until it is pressed; leaving hides the
// box. With dontPopupAgain the box stays away on later visits, but the button blinks again.
TEST(PopUpSystem, ShowsTheBoxAndBlinksTheButtonUntilPressed) {
    for (bool dontPopupAgain : {false, true}) {
        SCOPED_TRACE(dontPopupAgain ? "dontPopupAgain" : "every visit");
        Lesson l(dontPopupAgain);
        EXPECT_FALSE(l.DialogShown());
        EXPECT_EQ(l.popup->eventHandler.get(), l.button) << "the taught button is found by its control";

        l.button->btnPressed = true;  // a press from before the visit does not count
        l.Walk(0);
        EXPECT_TRUE(l.DialogShown());
        EXPECT_FALSE(l.button->btnPressed);
        EXPECT_EQ(l.popup->keyLabel->text, "J");
        const int flips = l.Flips(1.0f, true);
        EXPECT_GE(flips, 8);
        EXPECT_LE(flips, 10);

        l.keys.Press(Controls::ATTACK);
        l.e->Frame(FRAME);
        l.keys.Release(Controls::ATTACK);
        EXPECT_EQ(l.Flips(0.5f, true), 0) << "pressed: blinking stops";
        EXPECT_TRUE(l.buttonImage->enabled()) << "with the image shown";
        EXPECT_TRUE(l.DialogShown()) << "the box stays while the player does";

        l.Walk(10);
        EXPECT_FALSE(l.DialogShown());
        EXPECT_FALSE(l.button->btnPressed);

        l.Walk(0);
        EXPECT_EQ(l.DialogShown(), !dontPopupAgain);
        EXPECT_GT(l.Flips(0.5f, false), 2) << "the button blinks on every visit";
        l.Walk(10);
        EXPECT_TRUE(l.buttonImage->enabled()) << "leaving shows the image steadily";
    }
}

// On a phone the on-screen button blinks and the key drawn in the box stays hidden.
TEST(PopUpSystem, TheKeyHintStaysHiddenWhileTheTouchControlsShow) {
    Lesson l(false);
    l.e->input.touchUsed = true;
    l.Walk(0);
    EXPECT_TRUE(l.DialogShown());
    int hintFrames = 0;
    int flips = 0;
    bool was = l.buttonImage->enabled();
    for (int i = 0; i < 30; ++i) {
        l.e->Frame(FRAME);
        hintFrames += l.HintShown();
        flips += l.buttonImage->enabled() != was;
        was = l.buttonImage->enabled();
    }
    EXPECT_EQ(hintFrames, 0);
    EXPECT_GT(flips, 2);
}

// The hint names the device the player used last, switching as they do: the key on the keyboard, the
// pad's own glyph for its layout on a gamepad, the plain pad button named for one without a glyph,
// and always as the player has bound them.
TEST(PopUpSystem, TheHintShowsTheLastDeviceUsedAndTheBindingsInForce) {
    Lesson l(false);
    l.Walk(0);
    auto shows = [&] {
        l.e->Frame(FRAME);
        const bool key = l.popup->keyCap->activeSelf(), pad = l.popup->padButton->gameObject().activeSelf();
        return (key ? "key " + l.popup->keyLabel->text : std::string()) +
               (pad ? "pad " + l.popup->padButton->sprite + " '" + l.popup->padLabel->text + "'" : std::string());
    };
    EXPECT_EQ(shows(), "key J");
    l.e->input.NotePad(PadStyle::XBOX);
    EXPECT_EQ(shows(), "pad mechanisms/glyph_xbox_x ''");
    l.e->input.NotePad(PadStyle::PLAYSTATION);
    EXPECT_EQ(shows(), "pad mechanisms/glyph_playstation_x ''");
    l.e->input.UnbindPadButtons(Controls::ATTACK);
    l.e->input.BindPadButton("paddle1", Controls::ATTACK);
    EXPECT_EQ(shows(), "pad mechanisms/pad 'Paddle1'") << "no glyph: the plain button, named";
    l.e->input.NoteDevice(InputDevice::KEYBOARD_MOUSE);
    l.e->input.UnbindKeys(Controls::ATTACK);
    l.e->input.BindKey("L", Controls::ATTACK);
    EXPECT_EQ(shows(), "key L") << "the player's own key, not the default";

    // Running names both of its keys, and the stick.
    l.popup->control = PopUpSystem::TaughtControl::MOVE;
    l.e->input.BindKey("Q", Controls::LEFT);
    EXPECT_EQ(shows(), "key A / D");
    l.e->input.NotePad(PadStyle::NINTENDO);
    EXPECT_EQ(shows(), "pad mechanisms/glyph_move ''");
}
