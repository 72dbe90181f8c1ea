/*
 * Measures how much health a player loses to a damage zone over time. SpikeField puts the zone at
 * the origin with a player and a crate 10 units aside; a test moves them with Place, lets time
 * pass with Advance and reads the total damage through Lost. Place runs no frames itself, so the
 * zone can notice a move only during the Advance that follows.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/TrapSystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::PlayerController;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

struct SpikeField {
    std::unique_ptr<Engine> e = MakeTestEngine();
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
    GameObject* other = nullptr;

    SpikeField() {
        Scene& s = e->activeScene();
        GameObject& spikes = s.CreateGameObject("Spikes");
        spikes.AddComponent<BoxCollider2D>().isTrigger = true;
        spikes.AddComponent<TrapSystem>();
        player = &Mover("Player", "Player").AddComponent<PlayerController>();
        // Set before the first frame runs. Lost subtracts from the same 1000, so the two numbers
        // must change together.
        player->maxHealth = 1000;
        body = player->gameObject().GetComponent<Rigidbody2D>();
        other = &Mover("Crate", "Untagged");
        e->Frame(FRAME);
    }
    GameObject& Mover(const char* name, const char* tag) {
        GameObject& go = e->activeScene().CreateGameObject(name);
        go.tag = tag;
        go.transform().localPosition = {10, 0, 0};
        go.AddComponent<Rigidbody2D>().SetGravityScale(0);
        go.AddComponent<BoxCollider2D>();
        return go;
    }
    void Place(GameObject& go, float x) { go.GetComponent<Rigidbody2D>()->SetPosition({x, 0}); }
    // Adding 0.5 rounds to the nearest frame. At 60 frames a second 0.05 s is 3 frames, and a
    // quotient of 2.9999 would otherwise be cut to 2.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    int Lost() const { return 1000 - player->CurrentHealth(); }
};

}  // namespace

// The area strikes every 0.5 s, and each strike falls in the very frame the player's own 0.5 s of
// invulnerability ends: every one of them lands, 20 a second.
TEST(TrapSystem, HurtsWhileInsideEveryHalfSecond) {
    SpikeField w;
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.05f);
    EXPECT_EQ(w.Lost(), 10) << "a hit at entry";
    w.Advance(0.2f);
    EXPECT_EQ(w.Lost(), 10) << "nothing more inside the first half second";
    // This brings the time since entry to 0.75 s and the next step to 2.25 s. Both fall midway
    // between two strikes, so a frame more or less does not change the totals.
    w.Advance(0.5f);
    EXPECT_EQ(w.Lost(), 20);
    w.Advance(1.5f);
    EXPECT_EQ(w.Lost(), 50) << "hits at 0, 0.5, 1, 1.5 and 2 s";
}

TEST(TrapSystem, LeavingAndComingBackDoesNotHitEarly) {
    SpikeField w;
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.05f);
    w.Place(w.player->gameObject(), 10);
    w.Advance(0.1f);
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.1f);
    EXPECT_EQ(w.Lost(), 10) << "back inside within 0.5 s of the last hit: no new hit yet";
    // The player was away from about 0.05 s to 0.15 s. This step ends at 0.75 s, past the strike
    // due at 0.5 s and short of the one at 1 s.
    w.Advance(0.5f);
    EXPECT_EQ(w.Lost(), 20) << "the next hit is 0.5 s after the last one";
}

TEST(TrapSystem, OnlyThePlayerStartsOrStopsTheDamage) {
    SpikeField w;
    w.Place(*w.other, 0);
    w.Advance(0.2f);
    EXPECT_FALSE(w.e->activeScene().FindObjectsOfType<TrapSystem>()[0]->isPlayerInRange());
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.05f);
    w.Place(*w.other, 10);  // the crate leaving must not stop the damage
    // Ends 0.75 s after the player's entry, so the strikes at 0 and 0.5 s give 20. Had the crate's
    // exit stopped the damage, the loss would stay at 10.
    w.Advance(0.7f);
    EXPECT_EQ(w.Lost(), 20);
}
