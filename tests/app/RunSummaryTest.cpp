/*
 * Checks the enemy counts in app::RunSummary, first on a scene run inside the test and then on the
 * simulator's output for the menu. The scene is counted, loses its spider and is counted again, so
 * the two expected objects differ by that one entry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/common/RunSummary.h"
#include "engine/core/Json.h"
#include "game/mechanics/enemies/SpiderController.h"
#include "tests/support/SimRunner.h"
#include "tests/support/TestEngine.h"

using testing_support::FRAME;

// The summary counts the living enemies by their registered kind; one killed drops out at once,
// while its body still lies there for its last 2 s.
TEST(RunSummary, CountsTheLivingEnemiesByKind) {
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
    e->RunFrames(10, FRAME);
    // JSON objects compare by content, whatever the order of their keys, so a kind that isn't
    // listed here also fails the test.
    const engine::Json all = {{"EnemyController", 2},         {"SkeletonControllerArcher", 1}, {"SkeletonControllerBoss", 1},
                              {"SkeletonControllerMage", 1},  {"SkeletonControllerMelee", 1},  {"SkeletonControllerStatic", 1},
                              {"SpiderController", 1}};
    EXPECT_EQ(app::RunSummary(*e, 10)["enemies"], all);

    // The scene has a single spider, so front() picks the one whose entry should vanish.
    e->activeScene().FindObjectsOfType<Platformer::Mechanics::SpiderController>().front()->TakeDamage(1000, false);
    e->RunFrames(10, FRAME);
    // A kind with no one left alive is absent, not listed with 0.
    const engine::Json left = {{"EnemyController", 2},
                               {"SkeletonControllerArcher", 1},
                               {"SkeletonControllerBoss", 1},
                               {"SkeletonControllerMage", 1},
                               {"SkeletonControllerMelee", 1},
                               {"SkeletonControllerStatic", 1}};
    EXPECT_EQ(app::RunSummary(*e, 20)["enemies"], left);

    auto menu = testing_support::Sim("--scene MainMenuScene --frames 2");
    ASSERT_EQ(menu.status, 0) << menu.out;
    // Reading a key that isn't there would give null, which differs from an empty object, so this
    // tells a missing field from an empty one.
    EXPECT_EQ(menu.summary["enemies"], engine::Json::object()) << "the field is there, empty, without enemies";
}
