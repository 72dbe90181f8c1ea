/*
 * Drives the player's movement controller on a small physics scene and checks speed, facing,
 * jumps, teleporting, landing events and the choice of animator. Most tests build a PlayerWorld,
 * let some frames run so that the body settles or falls, then call the controller directly and
 * read the result from the body, the sprite or the controller's own fields. Velocity is often read
 * straight after the call, before another frame lets gravity change it. The animator test builds
 * its objects from JSON instead, since it checks how a scene fills the field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "game/mechanics/player/DoubleJumpController.h"
#include "game/mechanics/GameController.h"
#include "game/model/PlatformerModel.h"
#include "game/mechanics/player/PlayerController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::CharacterController2D;
using Platformer::Mechanics::DoubleJumpController;
using Platformer::Mechanics::GameController;
using Platformer::Mechanics::PlayerController;
using testing_support::FRAME;

namespace {

// Layer indices, not masks: the ground mask below is 1 << 7, or 128. The two must differ, or the
// player's own box would fall within the mask the ground probe searches.
constexpr int GROUND = 7, PLAYER = 3;

// A player standing on wide ground, with its ground probe at its feet and a double-jump effect.
struct PlayerWorld {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    GameObject* player = nullptr;
    GameObject* effect = nullptr;
    CharacterController2D* controller = nullptr;
    SpriteRenderer* sprite = nullptr;

    explicit PlayerWorld(int extraJumps = 0, Vector2 start = {0, 1.0f}) {
        Scene& scene = e->activeScene();
        GameObject& ground = scene.CreateGameObject("Ground");
        ground.layer = GROUND;
        ground.AddComponent<BoxCollider2D>().size = {200, 1};

        GameObject& gc = scene.CreateGameObject("GameController");
        auto& game = gc.AddComponent<GameController>();

        // The player is made inactive, filled, then woken, as a loaded scene would.
        player = &scene.CreateGameObject("Player");
        player->SetActive(false);
        player->tag = "Player";
        player->layer = PLAYER;
        player->transform().SetPosition(start);
        auto& body = player->AddComponent<Rigidbody2D>();
        body.SetFixedRotation(true);
        auto& box = player->AddComponent<BoxCollider2D>();
        box.friction = 0;
        sprite = &player->AddComponent<SpriteRenderer>();
        GameObject& feet = scene.CreateGameObject("GroundCheck", &player->transform());
        // Half a unit below the centre: with the player at y 1 the probe lies at 0.5, which is the
        // top of the ground box, 1 high and centred on 0.
        feet.transform().localPosition = {0, -0.5f, 0};
        controller = &player->AddComponent<CharacterController2D>();
        controller->spriteRenderer = sprite;
        controller->numberOfExtraJumps = extraJumps;
        controller->m_WhatIsGround = 1 << GROUND;
        controller->m_GroundCheck = &feet.transform();
        game.model->player = &player->AddComponent<PlayerController>();
        // Woken only after the probe, the mask, the jump count and the model's player are set, so
        // nothing that runs on waking sees them empty.
        player->SetActive(true);

        effect = &scene.CreateGameObject("DoubleJump");
        effect->AddComponent<DoubleJumpController>();
        // Parked far off: a mid-air jump brings the effect to the player, so any other x tells
        // EffectShown that it was used.
        effect->transform().SetPosition({100, 100, 0});
    }

    Rigidbody2D& body() const { return *player->GetComponent<Rigidbody2D>(); }
    void Frames(int n) { e->RunFrames(n, FRAME); }
    /// Frames until the body rises above `height` (or a second passes).
    void RiseAbove(float height) {
        for (int i = 0; i < 60 && player->transform().position().y < height; ++i) Frames(1);
    }
    // Reading also resets: the effect is parked again, so each call reports only what happened
    // since the last one. Call it once per jump and keep the answer if it is needed twice.
    bool EffectShown() {
        const bool shown = effect->transform().position().x != 100;
        effect->transform().SetPosition({100, 100, 0});
        return shown;
    }
};

}  // namespace

TEST(CharacterController2D, MoveOnGroundSmoothsTowardsTenTimesTheInputWithoutFlipping) {
    PlayerWorld w;
    w.Frames(30);
    ASSERT_TRUE(w.controller->m_Grounded);
    float previous = 0;
    for (int i = 0; i < 30; ++i) {
        // The target is ten times the input, so 0.2 aims at 2. Each call closes part of the gap,
        // and the speed may neither drop nor overshoot on the way.
        w.controller->Move(0.2f, false, false);
        const float vx = w.body().velocity().x;
        EXPECT_GE(vx, previous - 1e-4f) << i;
        EXPECT_LE(vx, 2.0f + 1e-4f) << i;
        if (i == 0) {  // the first step already moves, but only part way
            EXPECT_GT(vx, 0.1f);
            EXPECT_LT(vx, 1.0f);
        }
        previous = vx;
        w.Frames(1);
    }
    EXPECT_NEAR(w.body().velocity().x, 2.0f, 0.01f);
    EXPECT_TRUE(w.controller->m_FacingRight);
    EXPECT_FALSE(w.sprite->flipX);
}

TEST(CharacterController2D, FacingFollowsTheSignOfTheMove) {
    PlayerWorld w;
    w.Frames(30);
    struct Step {
        float move;
        bool facingRight;
    };
    // Left flips once, more left keeps it, zero never flips, right flips back.
    for (Step s : {Step{-0.2f, false}, Step{-0.5f, false}, Step{0, false}, Step{0.1f, true}, Step{0, true}}) {
        w.controller->Move(s.move, false, false);
        EXPECT_EQ(w.controller->m_FacingRight, s.facingRight) << s.move;
        EXPECT_EQ(w.sprite->flipX, !s.facingRight) << s.move;
        w.Frames(1);
    }
    // Flip sets a side, it does not toggle. Starting once from the right and once from the left,
    // Flip(true) must leave the player facing left both times.
    for (bool before : {true, false}) {
        w.controller->Flip(!before);
        w.controller->Flip(true);
        EXPECT_FALSE(w.controller->m_FacingRight);
        EXPECT_TRUE(w.sprite->flipX);
    }
}

TEST(CharacterController2D, WithoutAirControlMoveInTheAirOnlyPassesTheJumpOn) {
    PlayerWorld w(1, {0, 30});
    w.Frames(2);
    ASSERT_FALSE(w.controller->m_Grounded);
    w.controller->SetVelocity({1, -3});
    w.controller->Move(-0.8f, false, false);
    // No frame runs between setting and reading, so exact equality holds: gravity has had no step
    // in which to act.
    EXPECT_EQ(w.body().velocity(), (Vector2{1, -3}));
    EXPECT_TRUE(w.controller->m_FacingRight);
    w.controller->Move(-0.8f, false, true);  // the extra jump still happens
    EXPECT_EQ(w.body().velocity(), (Vector2{1, 9.25f}));
    EXPECT_EQ(w.controller->extraJumpsRemaining, 0);
    EXPECT_TRUE(w.controller->m_FacingRight);
}

TEST(CharacterController2D, GroundAndMidAirJumpCounts) {
    {
        PlayerWorld w(0);
        w.Frames(30);
        w.controller->Jump();
        EXPECT_FLOAT_EQ(w.body().velocity().y, 9.25f);
        EXPECT_FALSE(w.controller->m_Grounded);
        // Waits until the probe, half a unit below the centre, is well clear of the ground;
        // sooner, the second call could still count as a ground jump.
        w.RiseAbove(2.5f);
        const float vy = w.body().velocity().y;
        w.controller->Jump();  // no extra jumps: nothing in the air
        EXPECT_FLOAT_EQ(w.body().velocity().y, vy);
        EXPECT_FALSE(w.EffectShown());
    }
    {
        PlayerWorld w(1);
        w.Frames(30);
        EXPECT_EQ(w.controller->extraJumpsRemaining, 1);
        w.controller->Jump();
        EXPECT_EQ(w.controller->extraJumpsRemaining, 1);  // a ground jump keeps the extra one
        EXPECT_FALSE(w.EffectShown());
        w.RiseAbove(2.5f);
        ASSERT_FALSE(w.controller->m_Grounded);
        // A fall of 4 tells setting from adding: an added jump would give 5.25 instead of 9.25.
        w.body().SetVelocity({0, -4});
        w.controller->Jump();
        EXPECT_FLOAT_EQ(w.body().velocity().y, 9.25f);  // set, not added to the fall
        EXPECT_TRUE(w.EffectShown());
        w.Frames(5);
        const float vy = w.body().velocity().y;
        // The extra jump is spent now, so this third one must change neither the speed nor the
        // effect, which the EffectShown call above has parked again.
        w.controller->Jump();
        EXPECT_FLOAT_EQ(w.body().velocity().y, vy);
        EXPECT_FALSE(w.EffectShown());
        EXPECT_EQ(w.controller->extraJumpsRemaining, 0);

        w.Frames(120);  // landed: refilled
        EXPECT_TRUE(w.controller->m_Grounded);
        EXPECT_EQ(w.controller->extraJumpsRemaining, 1);
    }
}

TEST(CharacterController2D, MidAirJumpWithoutAnEffectObjectStillJumps) {
    PlayerWorld w(1, {0, 30});
    w.effect->SetActive(false);
    w.Frames(2);
    w.controller->Jump();
    EXPECT_FLOAT_EQ(w.body().velocity().y, 9.25f);
    EXPECT_EQ(w.controller->extraJumpsRemaining, 0);
}

TEST(CharacterController2D, TeleportLeavesTheBodyAtRestAndSmoothingStartsAgain) {
    PlayerWorld w(0, {0, 30});
    w.Frames(20);
    w.controller->m_AirControl = true;
    // Gives the smoothing a state to carry over; without it the zero check after the teleport
    // would prove nothing.
    w.controller->Move(1, false, false);
    ASSERT_LT(w.body().velocity().y, -2.0f);
    ASSERT_NE(w.controller->velocity, Vector3::zero());

    // The target height of 1 is where the player rests on the ground, so the frames after it
    // should show no drift sideways and no bounce.
    w.controller->Teleport({4, 1, 0});
    EXPECT_EQ(w.body().velocity(), (Vector2{0, 0}));
    EXPECT_EQ(w.body().position(), (Vector2{4, 1}));
    EXPECT_EQ(w.controller->velocity, Vector3::zero());
    w.Frames(30);
    EXPECT_NEAR(w.player->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(w.player->transform().position().y, 1.0f, 0.02f);

    // From rest, the first smoothed step is the same as from a fresh start.
    PlayerWorld fresh(0);
    fresh.Frames(30);
    w.controller->Move(0.2f, false, false);
    fresh.controller->Move(0.2f, false, false);
    EXPECT_NEAR(w.body().velocity().x, fresh.body().velocity().x, 1e-5f);
}

TEST(CharacterController2D, TheAnimatorIsAnEditorFieldAndDefaultsToTheObjectsOwn) {
    auto e = testing_support::MakeTestEngine();
    // Named has an Animator of its own yet points at Rig, so the field must win over the default;
    // Own leaves the field out and must get the one beside it.
    e->SwapScene(e->assets.BuildScene("Rigs", Json::parse(R"({"objects": [
        {"name": "Rig", "components": [{"type": "Animator"}]},
        {"name": "Named", "components": [{"type": "Rigidbody2D"}, {"type": "Animator"},
                                        {"type": "CharacterController2D", "animator": "Rig"}]},
        {"name": "Own", "components": [{"type": "Rigidbody2D"}, {"type": "Animator"}, {"type": "CharacterController2D"}]}
    ]})"), "rigs.json"));
    auto animatorOf = [&](const char* name) { return e->Find(name)->GetComponent<CharacterController2D>()->animator.get(); };
    EXPECT_EQ(animatorOf("Named"), e->Find("Rig")->GetComponent<Animator>());
    EXPECT_EQ(animatorOf("Own"), e->Find("Own")->GetComponent<Animator>());
}


// The landing dust listens for this; a take-off, with the ground still under the probe, is no landing.
TEST(CharacterController2D, EachLandingIsAnnouncedOnce) {
    PlayerWorld w(0, {0, 4});
    std::vector<PlayerController*> landings;
    // The handler writes to the local vector through a reference, so it has to be removed by its
    // key before the vector goes out of scope.
    const int key = Platformer::Gameplay::PlayerLanded::OnExecute.AddForProcess(
        [&](Platformer::Gameplay::PlayerLanded& ev) { landings.push_back(ev.player.get()); });
    w.Frames(90);
    ASSERT_TRUE(w.controller->m_Grounded);
    EXPECT_EQ(landings.size(), 1u);
    w.controller->Jump();
    w.Frames(5);
    EXPECT_EQ(landings.size(), 1u) << "taking off";
    w.Frames(120);
    Platformer::Gameplay::PlayerLanded::OnExecute.Remove(key);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_EQ(landings[1], w.player->GetComponent<PlayerController>());
}
