#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/LeverController.h"
#include "game/model/PlatformerModel.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Core::Simulation;
using Platformer::Mechanics::PlayerController;
using Platformer::Mechanics::SkeletonController;
using Platformer::Model::PlatformerModel;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// An enemy that only counts the blows it took.
class Dummy : public SkeletonController {
public:
    int blows = 0;
    void TakeDamage(int, bool) override { ++blows; }
};

// The shipped Lever and Door prefabs, the knight at the origin facing right with its attack point
// where its input step keeps it (0.9 ahead, 0.2 down), a follow camera on the knight and a
// stand-in for the on-screen controls.
struct Yard {
    std::unique_ptr<Engine> e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    LeverController* lever = nullptr;
    DoorController* door = nullptr;
    FollowCamera* cam = nullptr;
    GameObject* controls = nullptr;

    Yard() {
        Scene& s = e->activeScene();
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        p.layer = e->layers.NameToLayer("Player");
        p.AddComponent<Rigidbody2D>().SetGravityScale(0);
        player = &p.AddComponent<PlayerController>();
        GameObject& point = s.CreateGameObject("AttackPoint", &p.transform());
        point.transform().localPosition = {0.9f, -0.2f, 0};
        player->attackPoint = &point.transform();
        player->attackRange = 0.25f;
        player->damageableObjects = 1 << e->layers.NameToLayer("Enemy") | 1 << e->layers.NameToLayer("Props");
        Simulation::GetModel<PlatformerModel>()->player = player;

        door = e->Instantiate(e->assets.Prefab("Door"), {6, 0, 0}, {}).GetComponent<DoorController>();
        lever = e->Instantiate(e->assets.Prefab("Lever"), {1.2f, 0, 0}, {}).GetComponent<LeverController>();
        lever->actionDoor = &door->gameObject();
        cam = &s.CreateGameObject("Camera").AddComponent<FollowCamera>();
        cam->follow = &p.transform();
        controls = &s.CreateGameObject("TouchControls");
        e->RunFrames(3, FRAME);
    }
    void Advance(float seconds) { e->RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    std::string DoorState() const { return door->gameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name; }
    std::string LeverState() const { return lever->gameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name; }
    bool DoorBlocks() const { return door->gameObject().GetComponent<BoxCollider2D>()->enabled(); }
};

}  // namespace

TEST(LeverController, StrikesOpenTheDoorOnceOrToggleIt) {
    struct Case {
        bool onlyOn;
        std::vector<bool> openAfter;  // the door after each strike
    };
    for (const Case& c : {Case{true, {true, true, true}}, Case{false, {true, false, true, false}}}) {
        Yard y;
        y.lever->onlyOn = c.onlyOn;
        EXPECT_TRUE(y.DoorBlocks()) << "a door starts closed";
        for (size_t i = 0; i < c.openAfter.size(); ++i) {
            y.lever->StartDoorAction();
            y.Advance(0.3f);
            const bool open = c.openAfter[i];
            const std::string where = std::string(c.onlyOn ? "onlyOn" : "toggling") + ", strike " + std::to_string(i + 1);
            EXPECT_EQ(y.lever->isOn, open) << where;
            EXPECT_EQ(y.door->isOpen(), open) << where;
            EXPECT_EQ(y.DoorBlocks(), !open) << where;
            EXPECT_EQ(y.DoorState(), open ? "Open_door" : "Close_door") << where;
            // An onlyOn lever never plays the switch back.
            EXPECT_EQ(y.LeverState(), !c.onlyOn && !open ? "Switch_off" : "Switch_on") << where;
        }
    }
}

TEST(LeverController, WithoutADoorAStrikeChangesNothing) {
    Yard y;
    y.lever->actionDoor = nullptr;
    y.lever->StartDoorAction();
    y.Advance(0.2f);
    EXPECT_FALSE(y.lever->isOn);
    EXPECT_EQ(y.LeverState(), "Off");
}

// The pan: the player keeps control 0.5 s, is frozen with the controls hidden and the camera on the
// door, the door opens 1 s later, the camera comes back 2 s on, and 0.3 s after that the player moves
// again and the lever is on: 3.3 s frozen. Without a camera only the freeze and the opening happen.
TEST(LeverController, PanFreezesThePlayerWhileTheCameraShowsTheDoor) {
    for (bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
        Yard y;
        y.lever->followActionObject = true;
        y.lever->uiPlayerCanvas = y.controls;
        if (withCamera) y.lever->cam = y.cam;
        Transform* onPlayer = &y.player->transform();
        Transform* onDoor = &y.door->transform();
        struct Check {
            float at;  // seconds after the strike
            bool frozen, doorOpen, camOnDoor, on;
        };
        const Check checks[] = {
            {0.45f, false, false, false, false}, {0.55f, true, false, true, false}, {1.45f, true, false, true, false},
            {1.55f, true, true, true, false},    {3.45f, true, true, true, false},  {3.55f, true, true, false, false},
            {3.75f, true, true, false, false},   {3.85f, false, true, false, true},
        };
        y.lever->StartDoorAction();
        float now = 0;
        for (const Check& c : checks) {
            y.Advance(c.at - now);
            now = c.at;
            EXPECT_EQ(!y.player->enabled(), c.frozen) << now;
            EXPECT_EQ(!y.controls->activeSelf(), c.frozen) << now;
            EXPECT_EQ(y.door->isOpen(), c.doorOpen) << now;
            EXPECT_EQ(y.cam->follow.get(), withCamera && c.camOnDoor ? onDoor : onPlayer) << now;
            EXPECT_EQ(y.lever->isOn, c.on) << now;
            // A second strike while the player still moves runs a second pan alongside the first,
            // which changes none of these moments.
            if (now < 0.5f) y.lever->StartDoorAction();
        }
        y.Advance(1.0f);
        EXPECT_TRUE(y.player->enabled()) << "the second pan let it go as well";
        EXPECT_TRUE(y.controls->activeSelf());
        EXPECT_EQ(y.cam->follow.get(), onPlayer);
    }
}

// One stroke of the sword reaches the lever and an enemy standing by it alike.
TEST(LeverController, OneStrikeWorksTheLeverAndHitsTheEnemy) {
    Yard y;
    GameObject& skeleton = y.e->activeScene().CreateGameObject("Skeleton");
    skeleton.tag = "Enemy";
    skeleton.layer = y.e->layers.NameToLayer("Enemy");
    skeleton.transform().localPosition = {1.0f, -0.2f, 0};
    skeleton.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
    Dummy& enemy = skeleton.AddComponent<Dummy>();
    y.e->RunFrames(2, FRAME);

    y.player->AttackPressed();
    EXPECT_EQ(enemy.blows, 1);
    EXPECT_TRUE(y.lever->isOn);
    EXPECT_TRUE(y.door->isOpen());
}

TEST(DoorController, OpensAndClosesAlsoBeforeItsFirstFrame) {
    auto e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    auto* door = e->Instantiate(e->assets.Prefab("Door"), {0, 0, 0}, {}).GetComponent<DoorController>();
    auto* collider = door->gameObject().GetComponent<BoxCollider2D>();
    door->OpenDoor();
    EXPECT_TRUE(door->isOpen());
    EXPECT_FALSE(collider->enabled());
    e->RunFrames(2, FRAME);
    EXPECT_EQ(door->gameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Open_door");
    EXPECT_TRUE(door->isOpen()) << "its first frame does not close it again";

    // A body walking at the open doorway passes; once closed, the door stops it.
    GameObject& walker = e->activeScene().CreateGameObject("Walker");
    walker.transform().localPosition = {-2, 0.8f, 0};
    auto& body = walker.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    walker.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    body.SetVelocity({4, 0});
    e->RunFrames(60, FRAME);
    EXPECT_GT(walker.transform().position().x, 1.0f) << "through the open door";

    door->CloseDoor();
    EXPECT_TRUE(collider->enabled());
    body.SetVelocity({-4, 0});
    e->RunFrames(60, FRAME);
    EXPECT_GT(walker.transform().position().x, 0.5f) << "stopped by the closed door";
    EXPECT_EQ(door->gameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Close_door");
}
