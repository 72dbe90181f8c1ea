// A headless engine on the game's own assets with a wide flat ground whose top is at y 0, a game
// controller, and the game's prefabs placed in code: the real Player, traps, platforms and pads.
// Input comes through a feed, the way a device's does.
#pragma once

#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameControls.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

struct PrefabWorld {
    std::unique_ptr<engine::Engine> e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    InputFeed& keys = e->AddModule<InputFeed>(e->input);
    Platformer::Mechanics::PlayerController* player = nullptr;

    /// The ground, the game controller and the player standing at x = `playerX`.
    explicit PrefabWorld(float playerX = 0) {
        engine::GameObject& ground = e->activeScene().CreateGameObject("Ground");
        ground.layer = 7;
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider2D>().size = {400, 1};
        e->activeScene().CreateGameObject("GameController").AddComponent<Platformer::Mechanics::GameController>();
        player = Place("Player", {playerX, 0}).GetComponent<Platformer::Mechanics::PlayerController>();
        player->maxHealth = 1000;
    }
    engine::GameObject& Place(const char* prefab, engine::Vector2 at) {
        return e->Instantiate(e->assets.Prefab(prefab), {at.x, at.y, 0}, engine::Quaternion::identity());
    }
    engine::Rigidbody2D& body() const { return *player->gameObject().GetComponent<engine::Rigidbody2D>(); }
    engine::Vector3 at() const { return player->transform().position(); }
    int Lost() const { return player->maxHealth - player->CurrentHealth(); }
    void Frames(int n) { e->RunFrames(n, FRAME); }
    void Advance(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    void Press(engine::Control c) { keys.Press(c); }
    void Release(engine::Control c) { keys.Release(c); }
    /// A press seen by the next frame, released the frame after.
    void Tap(engine::Control c) {
        Press(c);
        Frames(1);
        Release(c);
        Frames(1);
    }
};

}  // namespace testing_support
