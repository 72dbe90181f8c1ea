/*
 * Checks that a trigger zone fades a tile layer to 0.2 alpha while the player is in it and brings
 * it back to 1 afterwards. Cave builds the zone, the layer and two bodies parked at x = 10; the
 * test moves them in and out with Place and reads the layer's colour and the log. The same walk
 * runs once with the layer on the zone itself and once with it on a separate object.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Tilemap.h"
#include "game/mechanics/world/ShowSecretArea.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A secret zone at the origin hiding a tile layer, either its own or one elsewhere named in
// `tileMap`; a player and a crate waiting off to the side.
struct Cave {
    std::unique_ptr<Engine> e = MakeTestEngine();
    Tilemap* cover = nullptr;
    ShowSecretArea* area = nullptr;
    GameObject* player = nullptr;
    GameObject* crate = nullptr;

    explicit Cave(bool ownLayer) {
        Scene& s = e->activeScene();
        GameObject& zone = s.CreateGameObject("Secret");
        zone.AddComponent<BoxCollider2D>().isTrigger = true;
        area = &zone.AddComponent<ShowSecretArea>();
        cover = ownLayer ? &zone.AddComponent<Tilemap>() : &s.CreateGameObject("Cover").AddComponent<Tilemap>();
        // Only the separate layer is named here. With its own layer tileMap is left as it was, and
        // the area has to find the Tilemap on its own object.
        if (!ownLayer) area->tileMap = cover;
        player = &Mover("Player", "Player");
        crate = &Mover("Crate", "Untagged");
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
    void Place(GameObject& go, float x) {
        go.GetComponent<Rigidbody2D>()->SetPosition({x, 0});
        // The zone notices a move as frames run, so they must pass before the caller reads the
        // colour or the log.
        e->RunFrames(3, FRAME);
    }
    int PlayerIns() const {
        int n = 0;
        // Adds 1 for each line whose whole text is PlayerIn; a longer line containing it does not
        // count.
        for (const LogLine& line : e->log.Lines()) n += line.text == "PlayerIn";
        return n;
    }
};

}  // namespace

TEST(ShowSecretArea, TheLayerClearsWhileThePlayerIsInside) {
    for (bool ownLayer : {true, false}) {
        SCOPED_TRACE(ownLayer ? "its own layer" : "a layer named in tileMap");
        Cave c(ownLayer);
        EXPECT_FLOAT_EQ(c.cover->color.a, 1);
        c.Place(*c.crate, 0);
        EXPECT_FLOAT_EQ(c.cover->color.a, 1) << "only the player reveals it";
        EXPECT_EQ(c.PlayerIns(), 1) << "though anything coming in is logged";
        c.Place(*c.player, 0);
        EXPECT_FLOAT_EQ(c.cover->color.a, 0.2f);
        EXPECT_FLOAT_EQ(c.cover->color.r, 1);
        c.Place(*c.crate, 10);
        EXPECT_FLOAT_EQ(c.cover->color.a, 0.2f) << "the crate leaving changes nothing";
        c.Place(*c.player, 10);
        EXPECT_FLOAT_EQ(c.cover->color.a, 1);
        // One line for the crate's entry and one for the player's; neither departure adds any.
        EXPECT_EQ(c.PlayerIns(), 2);
    }
}
