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
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    int Lost() const { return 1000 - player->CurrentHealth(); }
};

}  // namespace

// The area strikes every 0.5 s; a strike that comes in the very frame the player's own 0.5 s of
// invulnerability ends is still refused by the player, so a standing player loses 10 a second.
TEST(TrapSystem, HurtsWhileInsideAsOftenAsThePlayerCanBeHurt) {
    SpikeField w;
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.05f);
    EXPECT_EQ(w.Lost(), 10) << "a hit at entry";
    w.Advance(0.55f);
    EXPECT_EQ(w.Lost(), 10);
    w.Advance(0.45f);
    EXPECT_EQ(w.Lost(), 20);
    w.Advance(1.0f);
    EXPECT_EQ(w.Lost(), 30);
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
    w.Advance(0.8f);
    EXPECT_EQ(w.Lost(), 20);
}

TEST(TrapSystem, OnlyThePlayerStartsOrStopsTheDamage) {
    SpikeField w;
    w.Place(*w.other, 0);
    w.Advance(0.2f);
    EXPECT_FALSE(w.e->activeScene().FindObjectsOfType<TrapSystem>()[0]->isPlayerInRange());
    w.Place(w.player->gameObject(), 0);
    w.Advance(0.05f);
    w.Place(*w.other, 10);  // the crate leaving must not stop the damage
    w.Advance(1.0f);
    EXPECT_EQ(w.Lost(), 20);
}
