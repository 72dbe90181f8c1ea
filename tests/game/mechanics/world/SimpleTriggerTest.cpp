/*
 * Runs a small table of cases through a trigger zone wired to a door and checks whether the door
 * opened. Each case gets a fresh engine, so a door opened in one cannot affect the next. The
 * trigger holds a method call that names the door's OpenDoor as text, and a body entering the zone
 * should set it off only if triggerBody points to that body.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/SimpleTrigger.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

// A trigger wired to open a door, fired by the body it names and by nothing else.
TEST(SimpleTrigger, OnlyItsBodyFiresIt) {
    enum class Named { PLAYER, NONE };
    struct Case {
        Named triggerBody;
        bool playerEnters, crateEnters, opens;
    };
    const Case cases[] = {
        {Named::PLAYER, true, false, true},
        {Named::PLAYER, false, true, false},
        {Named::NONE, true, true, false},
    };
    for (const Case& c : cases) {
        auto e = MakeTestEngine();
        Scene& s = e->activeScene();
        GameObject& zone = s.CreateGameObject("Trigger");
        zone.AddComponent<BoxCollider2D>().isTrigger = true;
        auto& trigger = zone.AddComponent<SimpleTrigger>();
        GameObject& doorObject = s.CreateGameObject("Door");
        // The door has a collider of its own, so it stands 20 units up, clear of the zone and both
        // bodies.
        doorObject.transform().localPosition = {0, 20, 0};
        doorObject.AddComponent<BoxCollider2D>();
        auto& door = doorObject.AddComponent<DoorController>();
        MethodCall open;
        open.target = &doorObject;
        open.method = "DoorController.OpenDoor";
        trigger.onTriggerEnter.push_back(open);
        auto body = [&](const char* name, bool enters) -> Rigidbody2D& {
            GameObject& go = s.CreateGameObject(name);
            // Nobody walks in: a body that enters is created at x = 0, already overlapping the
            // zone, and the first case shows that this counts as entering.
            go.transform().localPosition = {enters ? 0.0f : 10.0f, 0, 0};
            auto& rb = go.AddComponent<Rigidbody2D>();
            rb.SetGravityScale(0);
            go.AddComponent<BoxCollider2D>();
            return rb;
        };
        Rigidbody2D& player = body("Player", c.playerEnters);
        body("Crate", c.crateEnters);
        // With NONE the field keeps its initial value, and even two bodies in the zone must leave
        // the door shut.
        if (c.triggerBody == Named::PLAYER) trigger.triggerBody = &player;
        e->RunFrames(3, FRAME);
        EXPECT_EQ(door.isOpen(), c.opens) << "player in " << c.playerEnters << ", crate in " << c.crateEnters
                                          << (c.triggerBody == Named::NONE ? ", no body named" : "");
    }
}
