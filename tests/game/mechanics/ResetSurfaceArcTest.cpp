/*
 * Checks that the current GameController restores an effector's surface arc half a second after
 * being asked, even when the platform is inactive by then, and that a destroyed effector does not
 * disturb it.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "game/mechanics/GameController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::GameController;
using testing_support::FRAME;

TEST(GameControllerSurfaceArc, RestoresTheArcHalfASecondLaterEvenIfThePlatformWasDeactivated) {
    auto e = testing_support::MakeTestEngine();
    auto& game = e->activeScene().CreateGameObject("GameController").AddComponent<GameController>();
    GameObject& platform = e->activeScene().CreateGameObject("Platform");
    platform.AddComponent<BoxCollider2D>();
    auto& effector = platform.AddComponent<PlatformEffector2D>();
    GameObject& other = e->activeScene().CreateGameObject("Other");
    auto& gone = other.AddComponent<PlatformEffector2D>();
    e->Frame(FRAME);

    effector.surfaceArc = 0;
    gone.surfaceArc = 0;
    GameController::Instance->ResetSurfaceArc(&effector, 180);
    GameController::Instance->ResetSurfaceArc(&gone, 180);
    platform.SetActive(false);
    // Destroyed with its reset still pending: the frames below must get past the due time without
    // using it, and `gone` must not be read from here on.
    e->Destroy(other);
    e->RunFrames(27, FRAME);  // 0.45 s
    EXPECT_FLOAT_EQ(effector.surfaceArc, 0);
    // 31 frames in all, about 0.52 s.
    e->RunFrames(4, FRAME);  // past 0.5 s
    EXPECT_FLOAT_EQ(effector.surfaceArc, 180);
    EXPECT_EQ(&game, GameController::Instance.get());
}
