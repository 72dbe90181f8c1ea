/*
 * Checks a player's health, mana, death scheduling and bounds by calling the controller directly
 * and reading its numbers, its sprite and its health bar. LonePlayer builds a new engine for each
 * world and runs one frame, after which current health and mana stand at their maxima. Time then
 * passes only through Advance, which matters for the blink and the invulnerable interval. Deaths
 * go through the shared Simulation queue, so DeathsQueued has to tick it to see them. The bounds
 * test builds its own player, because it adds a collider halfway.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/core/gameplay/PlayerEvents.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/ManaBarUI.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Mechanics::PlayerController;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A player with its HUD bars and nothing else: statistics, damage and healing need no body.
struct LonePlayer {
    // The engine owns the scene and everything in it; the raw pointers below are only views, good
    // for as long as this member lives.
    std::unique_ptr<Engine> e = MakeTestEngine();
    PlayerController* player = nullptr;
    Slider* health = nullptr;
    SpriteRenderer* sprite = nullptr;

    explicit LonePlayer(int maxHealth = 100, int maxMana = 4) {
        Scene& s = e->activeScene();
        // The second argument is a null pointer that is never followed: only its type counts, and
        // it picks which bar component goes next to the slider.
        auto bar = [&](const char* tag, auto* kind) -> Slider& {
            GameObject& go = s.CreateGameObject(tag);
            go.tag = tag;
            Slider& slider = go.AddComponent<Slider>();
            using Bar = std::remove_pointer_t<decltype(kind)>;
            go.AddComponent<Bar>().slider = slider;
            return slider;
        };
        health = &bar("HealthBar", static_cast<HealthBarUI*>(nullptr));
        bar("ManaBar", static_cast<ManaBarUI*>(nullptr));
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        sprite = &p.AddComponent<SpriteRenderer>();
        player = &p.AddComponent<PlayerController>();
        // The maxima must be in place before the frame below, which fills the current values from
        // them: with 20 here, a hit of 30 leaves -10.
        player->maxHealth = maxHealth;
        player->maxMana = maxMana;
        e->Frame(FRAME);
    }
    // Adding 0.5 before the cut to int rounds to the nearest whole frame, so a quotient like
    // 5.9999 still gives 6 frames.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
};

int DeathsQueued() {
    // A PlayerDeath waiting in the queue runs at the next tick; count the ones that run.
    int deaths = 0;
    int key = Platformer::Gameplay::PlayerDeath::OnExecute.AddForProcess([&](auto&) { ++deaths; });
    Simulation::Tick();
    // The handler holds a reference to the local count, so it has to go before the function
    // returns; left in place, a later death would write to a dead variable.
    Platformer::Gameplay::PlayerDeath::OnExecute.Remove(key);
    return deaths;
}

}  // namespace

TEST(PlayerDamage, HitsInsideTheInvulnerableIntervalAreIgnored) {
    LonePlayer w;
    ASSERT_EQ(w.player->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(w.health->maxValue, 100);
    w.player->TakeDamage(10);
    w.Advance(0.1f);
    EXPECT_FLOAT_EQ(w.sprite->color.g, 0) << "blinks red";
    w.player->TakeDamage(10);
    EXPECT_EQ(w.player->CurrentHealth(), 90);
    // This makes 0.6 s since the first hit. The hit at 0.1 s was ignored and the one below counts,
    // so the interval ends between the two.
    w.Advance(0.5f);
    EXPECT_FLOAT_EQ(w.sprite->color.g, 1) << "back to white after the blink";
    w.player->TakeDamage(10);
    EXPECT_EQ(w.player->CurrentHealth(), 80);
    EXPECT_FLOAT_EQ(w.health->value, 80) << "the bar follows";
}

TEST(PlayerDamage, AKillingHitSchedulesOneDeath) {
    LonePlayer w(20);
    w.player->TakeDamage(30);
    EXPECT_EQ(w.player->CurrentHealth(), -10);
    EXPECT_TRUE(w.e->log.Contains("CurrentHealth <= 0"));
    // Waiting out the invulnerable interval leaves death as the only reason for the next hit to be
    // ignored. The death must still be queued after these frames.
    w.Advance(0.6f);
    w.player->TakeDamage(30);
    EXPECT_EQ(w.player->CurrentHealth(), -10) << "a dead player takes no more hits";
    EXPECT_EQ(DeathsQueued(), 1);
}

TEST(PlayerHealing, PotionsRespectTheirRules) {
    struct Case {
        int start, heal, expected;
    };
    // 90 + 25 is cut to the maximum of 100, a full bar stays as it is, and 50 + 10 is added whole.
    for (Case c : {Case{90, 25, 100}, Case{100, 25, 100}, Case{50, 10, 60}}) {
        LonePlayer w;
        w.player->SetCurrentHealth(c.start);
        w.player->IncreaseHP(c.heal);
        EXPECT_EQ(w.player->CurrentHealth(), c.expected) << c.start << " + " << c.heal;
    }
    LonePlayer w;
    w.player->IncreaseMana(1);
    EXPECT_EQ(w.player->CurrentMana(), 4) << "full mana takes nothing";
    // One below the maximum is enough for a potion to work, and then its whole value is added: 3 +
    // 3 = 6 with a maximum of 4.
    w.player->SetCurrentMana(3);
    w.player->IncreaseMana(3);
    EXPECT_EQ(w.player->CurrentMana(), 6) << "no cap below the maximum";
}

TEST(PlayerHealth, SingleStepsAndDie) {
    LonePlayer w(3);
    w.player->IncrementHP();
    EXPECT_EQ(w.player->CurrentHealth(), 3) << "never above the maximum";
    w.player->DecrementHP();
    EXPECT_EQ(w.player->CurrentHealth(), 2);
    EXPECT_EQ(w.health->value, 3) << "single steps leave the bar alone";
    w.player->Die();
    EXPECT_EQ(w.player->CurrentHealth(), 0);
    // Health is already 0 here, so this call must not queue a second death next to the one from
    // Die.
    w.player->DecrementHP();
    EXPECT_EQ(DeathsQueued(), 1) << "only the step that reached 0 schedules the death";
}

TEST(PlayerBounds, AreTheBoxOfThePlayersCollider) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Player");
    go.transform().SetPosition(Vector3(3, 4, 0));
    auto& player = go.AddComponent<PlayerController>();
    EXPECT_EQ(player.Bounds(), Bounds(Vector3(3, 4, 0), Vector3())) << "without a collider: a point at the player";
    auto& box = go.AddComponent<BoxCollider2D>();
    // The box centre is the position plus the offset, (3, 4) + (0, 1) = (3, 5), and its size is
    // taken as it stands.
    box.size = {1, 2};
    box.offset = {0, 1};
    EXPECT_EQ(player.Bounds(), Bounds(Vector3(3, 5, 0), Vector3(1, 2, 0))) << "before the first frame takes the collider";
    e->Frame(FRAME);
    // No frame runs after this move, so the bounds have to be worked out from the current
    // position: (-2, 0) + (0, 1) = (-2, 1).
    go.transform().SetPosition(Vector3(-2, 0, 0));
    EXPECT_EQ(player.Bounds(), Bounds(Vector3(-2, 1, 0), Vector3(1, 2, 0)));
}

