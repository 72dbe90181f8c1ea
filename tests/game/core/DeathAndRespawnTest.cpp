/*
 * Plays the Sandbox level on a test engine and checks what dying, respawning and winning do to the
 * player's control, position, animation and rumble. A fixture loads the level, and each test then
 * hurts or moves the player, runs the engine for a set time and looks at the result. Deaths are
 * handled on a later tick, not inside the damage call, so a frame has to run before their effects
 * can be read. The times checked sit a little before and after each change, which leaves room for
 * frame rounding.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameControls.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/world/DeathZone.h"
#include "game/mechanics/player/PlayerAnim.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/VictoryZone.h"
#include "game/options/OptionsModule.h"
#include "game/ui/JumpHandler.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Mechanics::PlayerController;
namespace PlayerAnim = Platformer::Mechanics::PlayerAnim;
using testing_support::FRAME;
namespace Controls = Platformer::Controls;

namespace {

// The raw pointers refer to objects in the scene that the engine holds, so they are good only
// while that scene stays loaded.
struct SandboxLevel {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;

    SandboxLevel() {
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
        e->RunFrames(30, FRAME);  // settle on the ground
        player = e->FindWithTag("Player")->GetComponent<PlayerController>();
        body = player->gameObject().GetComponent<Rigidbody2D>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame. At 60 frames a second, 0.1 s is 6
    // frames, even if the float division gives slightly less than 6.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    Vector3 where() const { return player->transform().position(); }
    float healthBar() const { return e->FindWithTag("HealthBar")->GetComponent<Slider>()->value; }
};

}  // namespace

TEST(DeathAndRespawn, FrozenAtOnceBackAfterOneSecondMovingAfterTwo) {
    SandboxLevel w;
    auto& keys = w.e->AddModule<testing_support::InputFeed>(w.e->input);
    // Well away from the spawn point at x = 3, so the return there shows up as a change in x.
    w.body->SetPosition({8, 4});
    w.Advance(0.1f);
    w.player->TakeDamage(1000);
    w.e->Frame(FRAME);
    EXPECT_FALSE(w.player->controlEnabled) << "the death runs at the next tick";
    // Health is not clamped at zero: 100 - 1000 = -900.
    EXPECT_EQ(w.player->CurrentHealth(), -900);

    // The key stays held to the end of the test, through death and respawn, and has to take effect
    // by itself once control is back.
    keys.Press(Controls::RIGHT);
    w.Advance(0.9f);
    EXPECT_NEAR(w.where().x, 8, 0.05f) << "keyboard input does nothing while dead";
    w.Advance(0.2f);
    EXPECT_NEAR(w.where().x, 3, 0.01f) << "back at the spawn point after 1 s";
    EXPECT_EQ(w.player->CurrentHealth(), 100);
    EXPECT_EQ(w.player->CurrentMana(), 4);
    EXPECT_FLOAT_EQ(w.healthBar(), 100) << "with full bars";
    EXPECT_FALSE(w.player->controlEnabled);

    // The on-screen jump still acts while the keys do not.
    auto* jump = w.e->activeScene().FindObjectsOfType<JumpHandler>().front();
    // The velocity is read with no frame in between, so the handler must set it directly.
    jump->OnPointerDown(PointerEventData{});
    EXPECT_GT(w.body->velocity().y, 5) << "the jump button lifts a frozen player";

    w.Advance(1.0f);
    EXPECT_TRUE(w.player->controlEnabled) << "control returns 1 s after the respawn";
    w.Advance(2.0f);  // down from the jump, then running
    EXPECT_GT(w.where().x, 5) << "and the held key moves the player again";
}

TEST(DeathAndRespawn, ZonesIgnoreEverythingButThePlayer) {
    SandboxLevel w;
    GameObject& crate = w.e->activeScene().CreateGameObject("Crate");
    crate.transform().localPosition = {30, 3, 0};
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    w.Advance(1.5f);  // it falls through the pit's death zone
    EXPECT_TRUE(w.player->IsAlive());
    // A death event still waiting to run would not show in the player's health yet, so the queue
    // is checked as well.
    EXPECT_EQ(Simulation::QueuedCount(), 0);
}

TEST(DeathAndRespawn, ThePlayersAnimationFollowsDeathRespawnAndVictory) {
    SandboxLevel w;
    const Animator& animator = *w.player->gameObject().GetComponent<Animator>();
    // Looks the state up afresh at each call, so the same lambda serves before and after every
    // change.
    auto state = [&] { return animator.GetCurrentAnimatorStateInfo(0).name; };
    w.player->TakeDamage(1000);
    w.Advance(0.9f);
    EXPECT_TRUE(animator.GetBool(PlayerAnim::Params::dead));
    EXPECT_EQ(state(), PlayerAnim::States::Dead);
    w.Advance(0.2f);
    EXPECT_FALSE(animator.GetBool(PlayerAnim::Params::dead)) << "up again at the respawn";
    w.Advance(1.0f);
    // Without control the held key below could not carry the player into the exit.
    ASSERT_TRUE(w.player->controlEnabled);

    GameObject& exit = w.e->activeScene().CreateGameObject("Exit");
    exit.transform().localPosition = w.where() + Vector3(1.5f, 0, 0);
    exit.AddComponent<BoxCollider2D>().isTrigger = true;
    exit.AddComponent<Platformer::Mechanics::VictoryZone>();
    w.e->AddModule<testing_support::InputFeed>(w.e->input).Press(Platformer::Controls::RIGHT);
    w.Advance(0.5f);
    EXPECT_FALSE(w.player->controlEnabled);
    EXPECT_EQ(state(), PlayerAnim::States::Victory);
    // Longer than the 1 s after which a respawn gives control back, so a victory handled like a
    // respawn would fail here.
    w.Advance(2.0f);
    EXPECT_FALSE(w.player->controlEnabled) << "the level's end keeps the player frozen";
    EXPECT_EQ(w.e->log.WarningCount(), 0) << "every parameter the events set exists, with its kind";
}

TEST(DeathAndRespawn, ADeathBuzzesLongerAndHarderThanAHitUnlessVibrationIsOff) {
    for (bool vibration : {true, false}) {
        SandboxLevel w;
        auto* options = w.e->GetModule<Platformer::Options::OptionsModule>();
        ASSERT_NE(options, nullptr);
        // Starts from the current options so that only the vibration setting differs between the
        // two passes.
        Platformer::Options::GameOptions o = options->current();
        o.vibration = vibration;
        options->Set(o);

        float hitStrength = 0, hitSeconds = 0, strength = 0, seconds = 0;
        w.player->TakeDamage(w.player->heavyHitDamage);  // the strongest buzz short of death
        // Reads the hit's buzz before the death, to have its strength and length for the
        // comparison below. With vibration off there must be none to take.
        EXPECT_EQ(w.e->input.TakeRumble(hitStrength, hitSeconds), vibration);
        w.Advance(0.6f);
        w.player->TakeDamage(1000);
        w.e->Frame(FRAME);  // the death runs at the next tick, after the killing blow's own buzz
        ASSERT_FALSE(w.player->controlEnabled);
        ASSERT_EQ(w.e->input.TakeRumble(strength, seconds), vibration) << "vibration " << vibration;
        // No buzz was produced, so there are no values to compare.
        if (!vibration) continue;
        EXPECT_GT(strength, hitStrength);
        EXPECT_GT(seconds, hitSeconds);
    }
}
