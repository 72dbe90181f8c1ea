/*
 * Loads the Sandbox scene from the real asset root, runs one frame and follows the references its
 * components then hold. Each kind of piece is looked up by type and must exist exactly once, and
 * its fields are compared with objects found by name in the same scene or checked for the
 * component they should lead to. Nothing is moved or triggered, so a failure points at the wiring
 * and not at how a piece behaves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FollowCamera.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Text.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/LeverController.h"
#include "game/mechanics/world/PopUpSystem.h"
#include "game/mechanics/world/ShowSecretArea.h"
#include "game/ui/AttackHandler.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;

// The Sandbox places a lever, its gate, a secret cave and a tutorial pop-up through its Tiled map,
// the way levels do: object properties, layer names and child fields all reach their fields.
TEST(SandboxPieces, TheMapWiresTheLeverTheSecretAndThePopUp) {
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
    e->Frame(FRAME);
    Scene& s = e->activeScene();

    const std::vector<LeverController*> levers = s.FindObjectsOfType<LeverController>();
    // An assertion and not an expectation, because the next line takes the first element and would
    // read past an empty list.
    ASSERT_EQ(levers.size(), 1u);
    const LeverController& lever = *levers[0];
    ASSERT_TRUE(lever.actionDoor);
    EXPECT_NE(lever.actionDoor->GetComponent<DoorController>(), nullptr);
    EXPECT_TRUE(lever.followActionObject);
    EXPECT_EQ(lever.cam.get(), s.Find("LevelCamera")->GetComponent<FollowCamera>());
    EXPECT_EQ(lever.uiPlayerCanvas.get(), s.Find("TouchControls"));

    const std::vector<ShowSecretArea*> secrets = s.FindObjectsOfType<ShowSecretArea>();
    ASSERT_EQ(secrets.size(), 1u);
    EXPECT_EQ(secrets[0]->tileMap.get(), s.Find("Secret cave")->GetComponent<Tilemap>());
    EXPECT_EQ(secrets[0]->tileMap->sortingLayerName, "Foreground") << "the cover draws over the knight";

    const std::vector<PopUpSystem*> popups = s.FindObjectsOfType<PopUpSystem>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->control, PopUpSystem::TaughtControl::ATTACK);
    // The cast gives null both for a handler that was never set and for one of another type, so
    // this one check covers both.
    EXPECT_NE(dynamic_cast<AttackHandler*>(popups[0]->eventHandler.get()), nullptr);
    const Text* message = popups[0]->dialogBox->transform().Find("Box/Message")->gameObject().GetComponent<Text>();
    EXPECT_FALSE(message->text.empty());
}
