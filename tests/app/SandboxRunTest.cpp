#include <gtest/gtest.h>

#include "tests/support/SimRunner.h"

using testing_support::Sim;

// A recorded run: right along the ground, a jump onto the steps, on into the pit; the player dies
// there and comes back at the spawn point with full health, and can move again.
TEST(SandboxRun, FallingIntoThePitBringsThePlayerBackAtTheSpawnPoint) {
    const std::string script = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/sandbox_pit.input";
    auto dead = Sim("--scene Sandbox --frames 320 --input " + script);
    ASSERT_EQ(dead.status, 0) << dead.out;
    EXPECT_EQ(dead.summary["player"]["health"], 0) << "the pit took the player's life";
    EXPECT_EQ(dead.summary["player"]["controlEnabled"], false);
    EXPECT_GT(dead.summary["player"]["x"].get<float>(), 28) << "it got past the steps to the pit";

    auto back = Sim("--scene Sandbox --frames 480 --input " + script);
    ASSERT_EQ(back.status, 0) << back.out;
    const auto& player = back.summary["player"];
    EXPECT_NEAR(player["x"].get<float>(), 3, 0.01f);
    EXPECT_NEAR(player["y"].get<float>(), 4, 0.05f);
    EXPECT_EQ(player["health"], player["maxHealth"]);
    EXPECT_EQ(player["mana"], player["maxMana"]);
    EXPECT_EQ(player["controlEnabled"], true);
    EXPECT_EQ(back.out.find("warning"), std::string::npos) << back.out;
}

// The menu control leaves the level; the level starts again from the top.
TEST(SandboxRun, TheMenuControlLeavesTheLevel) {
    const std::string script = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/sandbox_menu.input";
    auto run = Sim("--scene Sandbox --frames 30 --input " + script);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["scene"], "MainMenuScene");
    EXPECT_FALSE(run.summary.contains("player")) << "the menu has none";
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}

// The sword breaks the crate on its third strike and the knight picks up what fell out; the
// fireball costs its mana. Every prefab involved loads and runs without a warning.
TEST(SandboxRun, TheKnightBreaksTheCrateAndTakesItsLoot) {
    const std::string script = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/sandbox_crate.input";
    auto run = Sim("--scene Sandbox --frames 140 --input " + script);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_GE(run.summary["player"]["coins"].get<int>(), 1) << run.out;
    EXPECT_EQ(run.summary["player"]["mana"], 3);
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
}

// The knight crosses the pit onto the melee skeleton and strikes it down: each hit logs the health
// it leaves, the skeleton's own swing resolves, and the summary counts it among the dead.
TEST(SandboxRun, TheKnightKillsTheMeleeSkeleton) {
    const std::string script = std::string(FROSTBOUND_SOURCE_DIR) + "/tests/fixtures/input/sandbox_melee_kill.input";
    auto run = Sim("--scene Sandbox --frames 560 --input " + script);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["enemies"].value("SkeletonControllerMelee", 0), 0) << run.out;
    EXPECT_EQ(run.summary["enemies"].value("SkeletonControllerStatic", 0), 1) << "the others are still there";
    int hits = 0;
    for (size_t at = run.out.find("skeleton: "); at != std::string::npos; at = run.out.find("skeleton: ", at + 1)) ++hits;
    EXPECT_GE(hits, 3) << run.out;
    EXPECT_NE(run.out.find("skeleton attack finished"), std::string::npos) << "it fought back";
    EXPECT_GT(run.summary["player"]["health"].get<int>(), 0);
    EXPECT_LT(run.summary["player"]["health"].get<int>(), 100) << "and was not harmless";
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
}
