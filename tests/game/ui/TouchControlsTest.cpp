/*
 * Tests the on-screen drop and jump buttons and the menu overlay on objects built by hand, with no
 * level loaded. The buttons are pressed both by calling their pointer handlers and through
 * InputFeed keys, which need a frame to take effect. The two latches differ: drop's ends with the
 * press, while jump's outlives it until a reader clears it.
 */
#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "game/GameControls.h"
#include "game/ui/DropHandler.h"
#include "game/ui/JumpHandler.h"
#include "game/ui/MainUIController.h"
#include "game/ui/MetaGameController.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::UI::MainUIController;
using Platformer::UI::MetaGameController;
using testing_support::FRAME;
using testing_support::MakeTestEngine;
namespace Controls = Platformer::Controls;

TEST(TouchControls, DropLatchFollowsTheButtonAndItsKey) {
    auto e = MakeTestEngine();
    DropHandler& drop = e->activeScene().CreateGameObject("Drop").AddComponent<DropHandler>();
    e->Frame(FRAME);
    PointerEventData press;
    drop.OnPointerDown(press);
    // Frames without any pointer event must not clear the latch, even though the key is up.
    e->RunFrames(3, FRAME);
    EXPECT_TRUE(drop.btnPressed) << "held";
    drop.OnPointerUp(press);
    EXPECT_FALSE(drop.btnPressed);

    auto& keys = e->AddModule<testing_support::InputFeed>(e->input);
    keys.Press(Controls::DROP);
    e->Frame(FRAME);
    EXPECT_TRUE(drop.btnPressed) << "the drop key acts as the button";
    e->RunFrames(3, FRAME);
    EXPECT_TRUE(drop.btnPressed);
    keys.Release(Controls::DROP);
    e->Frame(FRAME);
    EXPECT_FALSE(drop.btnPressed);
}

TEST(TouchControls, JumpLatchStaysUntilAReaderClearsIt) {
    auto e = MakeTestEngine();
    JumpHandler& jump = e->activeScene().CreateGameObject("Jump").AddComponent<JumpHandler>();
    e->Frame(FRAME);
    PointerEventData press;
    // Down and up with no frame between, like a very quick tap: isPressed is already false, but
    // btnPressed keeps the jump for whoever reads it next.
    jump.OnPointerDown(press);
    jump.OnPointerUp(press);
    EXPECT_TRUE(jump.btnPressed);
    EXPECT_FALSE(jump.isPressed);
    // The test acts as the reader here; otherwise the old latch would satisfy the key check below.
    jump.btnPressed = false;
    e->AddModule<testing_support::InputFeed>(e->input).Press(Controls::JUMP);
    e->Frame(FRAME);
    EXPECT_TRUE(jump.btnPressed) << "the jump key latches too";
}

TEST(MenuOverlay, FreezesTimeAndSwapsTheHud) {
    auto e = MakeTestEngine();
    Scene& s = e->activeScene();
    GameObject& menu = s.CreateGameObject("Menu");
    auto& pages = menu.AddComponent<MainUIController>();
    for (const char* name : {"Main", "Levels", "Options"}) pages.panels.push_back(s.CreateGameObject(name, &menu.transform()));
    GameObject& hud = s.CreateGameObject("Hud");
    auto& canvas = hud.AddComponent<Canvas>();
    GameObject& meta = s.CreateGameObject("Meta");
    // Kept inactive while its fields are filled, so that the overlay first wakes with its menu and
    // canvas already set.
    meta.SetActive(false);
    auto& overlay = meta.AddComponent<MetaGameController>();
    overlay.mainMenu = pages;
    overlay.gamePlayCanvasii.push_back(canvas);
    meta.SetActive(true);
    EXPECT_FALSE(menu.activeSelf()) << "hidden at start";
    EXPECT_FLOAT_EQ(e->time.timeScale, 1);

    overlay.ToggleMainMenu(true);
    // The repeat must change nothing, and the single ToggleMainMenu(false) below must still undo
    // it.
    overlay.ToggleMainMenu(true);
    EXPECT_FLOAT_EQ(e->time.timeScale, 0);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(pages.panels[0]->activeSelf()) << "the first page opens";

    pages.SetActivePanel(1);
    EXPECT_EQ(std::vector<bool>({pages.panels[0]->activeSelf(), pages.panels[1]->activeSelf(), pages.panels[2]->activeSelf()}),
              std::vector<bool>({false, true, false}));
    // Past the last index, 2: no panel matches, so all of them are hidden and none stays open.
    pages.SetActivePanel(5);
    for (auto& panel : pages.panels) EXPECT_FALSE(panel->activeSelf());

    overlay.ToggleMainMenu(false);
    EXPECT_FLOAT_EQ(e->time.timeScale, 1);
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
}
