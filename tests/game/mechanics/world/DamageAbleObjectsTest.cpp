/*
 * Strikes a crate and a chest and follows what comes of it over time: the shake, the hit effect,
 * the loot and, for the crate, its removal. Yard builds one prop with an animator and a loot table
 * and runs a frame, after which tests alternate TakeDamage with Advance. Effects and coins are
 * cloned from a separate template scene into the active one, so counting root objects by name
 * shows what has appeared and what is gone again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/world/DamageAbleObjects.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/model/PlatformerModel.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Model::PlatformerModel;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// The props' and the chest's animation, as far as the breakable uses them.
constexpr const char* BREAKABLE_ANIM = R"({
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Opened", "type": "bool"}],
  "clips": {"still": {"frames": ["p/a"], "frameRate": 1}},
  "states": [{"name": "Idle", "clip": "still"}, {"name": "Break", "clip": "still"}]
})";

// One breakable at (4, 1) with a loot table of two coins, and the level's hit effect.
struct Yard {
    std::unique_ptr<Engine> e = MakeTestEngine();
    // Built on the engine, so it is declared after it and destroyed before it. Keeping the
    // templates out of the active scene also keeps them out of Count.
    Scene templates{*e, "templates", Scene::Kind::TEMPLATES};
    DamageAbleObjects* prop = nullptr;
    Animator* animator = nullptr;
    BoxCollider2D* collider = nullptr;

    explicit Yard(bool chest) {
        GameObject& spark = templates.CreateGameObject("Spark");
        GameObject& coin = templates.CreateGameObject("Coin");
        // The model is shared by everything that asks Simulation for it, so each Yard points it at
        // its own spark; the one from an earlier Yard died with its scene.
        Simulation::GetModel<PlatformerModel>()->hitEffect = spark;

        GameObject& go = e->activeScene().CreateGameObject(chest ? "Chest" : "Crate");
        go.tag = "Lootable";
        go.transform().localPosition = {4, 1, 0};
        collider = &go.AddComponent<BoxCollider2D>();
        collider->isTrigger = true;
        go.AddComponent<SpriteRenderer>();
        animator = &go.AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(*e, "Breakable", Json::parse(BREAKABLE_ANIM), "anim/Breakable.json"));
        auto& loot = go.AddComponent<LootBoxSystem>();
        ItemToSpawn row;
        row.item = coin;
        // A weight of 100 gives a band of 0 to 99, which leaves nothing to chance: both coins come
        // on every drop.
        row.spawnRate = 100;
        row.sizeOfDrops = 2;
        loot.itemToSpawn.push_back(row);
        prop = &go.AddComponent<DamageAbleObjects>();
        prop->chest = chest;
        e->Frame(FRAME);
    }
    // Rounds to the nearest frame, since cutting off a quotient just under a whole number would
    // lose one.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    int Count(const std::string& name) const {
        int n = 0;
        // A comparison adds 1 or 0. Only root objects are looked at, and clones are found because
        // they keep their template's name.
        for (GameObject* root : e->activeScene().rootObjects()) n += root->name() == name;
        return n;
    }
    Vector3 Where() const { return prop->transform().position(); }
};

}  // namespace

TEST(Breakable, ShakesTwiceAndBreaksOnTheThirdStrike) {
    Yard y(false);
    for (int strike = 1; strike <= 2; ++strike) {
        y.prop->TakeDamage();
        EXPECT_EQ(y.prop->health, 3 - strike);
        // The checks fall at 0.05, 0.15, 0.25 and 0.65 s after the blow, between the events at
        // 0.1, 0.2 and 0.5 s, so a frame of rounding cannot change a result.
        y.Advance(0.05f);
        EXPECT_FALSE(y.prop->isShaking) << "the shake starts 0.1 s after the blow";
        y.Advance(0.1f);
        EXPECT_TRUE(y.prop->isShaking) << "strike " << strike;
        EXPECT_LE((y.Where() - Vector3(4, 1, 0)).magnitude(), 0.1f + 1e-5f) << "within the shake radius";
        EXPECT_EQ(y.Count("Spark"), 0);
        y.Advance(0.1f);
        EXPECT_FALSE(y.prop->isShaking);
        EXPECT_EQ(y.Where(), Vector3(4, 1, 0)) << "back at rest";
        EXPECT_EQ(y.Count("Spark"), 1) << "the hit effect at 0.2 s, strike " << strike;
        EXPECT_TRUE(y.collider->enabled());
        y.Advance(0.4f);
        EXPECT_EQ(y.Count("Spark"), 0) << "gone 0.3 s later";
    }

    // The third blow takes the last of 3 health. The collider and the animation change within the
    // call itself, while the loot needs one more frame.
    y.prop->TakeDamage();
    EXPECT_FALSE(y.collider->enabled()) << "the next strike finds nothing";
    EXPECT_EQ(y.animator->GetCurrentAnimatorStateInfo(0).name, "Break");
    EXPECT_EQ(y.Count("Coin"), 0) << "loot waits for the next update";
    y.e->Frame(FRAME);
    EXPECT_EQ(y.Count("Coin"), 2);
    EXPECT_FALSE(y.prop->isLooted);
    // A blow on the broken crate, which is still in the scene, must neither drop loot again nor
    // put off its removal.
    y.prop->TakeDamage();
    // A normal hit effect would be visible now, as it lasts from 0.2 to 0.5 s after a blow.
    y.Advance(0.3f);
    EXPECT_EQ(y.Count("Spark"), 0) << "the breaking strike shows no hit effect";
    EXPECT_EQ(y.Count("Crate"), 1);
    y.Advance(0.25f);
    EXPECT_EQ(y.Count("Crate"), 0) << "gone 0.5 s after it broke";
    EXPECT_EQ(y.Count("Coin"), 2) << "its loot dropped once";
}

TEST(Breakable, ChestOpensOnceAndStays) {
    Yard y(true);
    for (int strike = 0; strike < 3; ++strike) {
        y.prop->TakeDamage();
        // Long enough for each blow's shake to end, and after the third one for the loot to come
        // out.
        y.Advance(0.3f);
    }
    EXPECT_TRUE(y.animator->GetBool("Opened"));
    EXPECT_FALSE(y.collider->enabled());
    EXPECT_EQ(y.Count("Coin"), 2);
    y.prop->TakeDamage();
    // Twice the 0.5 s after which a broken crate is gone, so a chest still here is not just
    // waiting to be removed.
    y.Advance(1);
    EXPECT_EQ(y.Count("Coin"), 2) << "an open chest gives nothing more";
    EXPECT_EQ(y.Count("Chest"), 1) << "it stays in the level";
}
