#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/enemies/PatrolPath.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/enemies/SkeletonControllerBoss.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/DoorController.h"
#include "game/model/EnemyModel.h"
#include "game/model/PlatformerModel.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Platformer::Core::Simulation;
using testing_support::FRAME;

namespace {

// A floor-less arena without gravity, as for the foot skeletons: the player (1000 hit points) and
// the boss stay where they are put unless the boss walks. Their bodies never touch (the player is
// kept more than 1 away), so only swings hurt.
struct Arena {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    PlayerController* player = nullptr;
    Rigidbody2D* playerBody = nullptr;
    PatrolPath* path = nullptr;
    GameObject* spark = nullptr;

    Arena() {
        Scene& s = e->activeScene();
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        p.layer = e->layers.NameToLayer("Player");
        playerBody = &p.AddComponent<Rigidbody2D>();
        playerBody->SetGravityScale(0);
        playerBody->SetFixedRotation(true);
        Box(p, 0.8f, 1.6f, false);
        player = &p.AddComponent<PlayerController>();
        player->maxHealth = 1000;
        Simulation::GetModel<Platformer::Model::PlatformerModel>()->player = player;

        path = &s.CreateGameObject("Path").AddComponent<PatrolPath>();
        path->startPosition = {-10, 0};
        path->endPosition = {10, 0};

        spark = &s.CreateGameObject("Spark");
        spark->transform().localPosition = {100, 100, 0};
        Simulation::GetModel<Platformer::Model::EnemyModel>()->hitEffect = spark;
        PlacePlayer(50);
        e->Frame(FRAME);
    }

    static void Box(GameObject& go, float width, float height, bool trigger) {
        auto& box = go.AddComponent<BoxCollider2D>();
        box.size = {width, height};
        box.offset = {0, height / 2};
        box.isTrigger = trigger;
    }

    /// A boss with the editor's defaults at x, standing still unless it chases, with an animator
    /// that has its controller's parameters and no clips of its own to call events.
    SkeletonControllerBoss& Spawn(float x, float walkSpeed = 0) {
        GameObject& go = e->activeScene().CreateGameObject("Boss");
        go.SetActive(false);
        go.tag = "Enemy";
        go.layer = e->layers.NameToLayer("Enemy");
        go.transform().localPosition = {x, 0, 0};
        auto& body = go.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetFixedRotation(true);
        Box(go, 0.8f, 2.6f, false);
        go.AddComponent<SpriteRenderer>();
        go.AddComponent<AudioSource>();
        go.AddComponent<Animator>().SetController(Parameters());
        auto& boss = go.AddComponent<SkeletonControllerBoss>();
        boss.path = path;
        boss.mustPatrol = true;
        boss.walkSpeed = walkSpeed;
        go.SetActive(true);
        return boss;
    }
    std::shared_ptr<AnimatorController> Parameters() {
        return AnimatorController::Parse(*e, "Params", Json::parse(R"({
          "parameters": [{"name": "run", "type": "bool"}, {"name": "playerIsNear", "type": "bool"},
                         {"name": "dying", "type": "bool"}, {"name": "chasing", "type": "bool"},
                         {"name": "attackType", "type": "int", "default": 0}, {"name": "hurt", "type": "trigger"}],
          "clips": {"idle": {"frames": ["knight/idle_0"], "frameRate": 1}},
          "states": [{"name": "Idle", "clip": "idle"}]})"), "anim/Params.json");
    }
    /// A door as a level would have it: tagged, with its blocking box.
    DoorController& AddDoor(const std::string& tag) {
        GameObject& door = e->activeScene().CreateGameObject("Door");
        door.tag = tag;
        door.transform().localPosition = {30, 0, 0};
        Box(door, 1, 3, false);
        return door.AddComponent<DoorController>();
    }

    void PlacePlayer(float x, float y = 0) { playerBody->SetPosition({x, y}); }
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    int Lost() const { return 1000 - player->CurrentHealth(); }
    int Sparks() const {
        int n = 0;
        for (auto* t : e->activeScene().FindObjectsOfType<Transform>()) n += t->gameObject().name() == "Spark";
        return n - 1;
    }
};

}  // namespace

// It notices a player nearer than 8 at its height (±0.5) and not more than attackRange (3) beyond
// its segment, and starts an attack only nearer than attackRange - 1. It stands still here, so
// the distances are exact; a walking one runs at a player it notices far away.
TEST(SkeletonControllerBoss, SeesFarAndClosesInBeforeItAttacks) {
    struct Case {
        float pathHalf, playerX, playerY;
        bool noticed, attacking;
    };
    const Case cases[] = {
        {10, 7.9f, 0, true, false},  {10, 8.0f, 0, false, false},     {10, -7.9f, 0, true, false},
        {10, 2.5f, 0, true, false},  {10, 2.0f, 0, true, false},      {10, 1.99f, 0, true, true},
        {10, 1.5f, 0.5f, true, true}, {10, 1.5f, -0.51f, false, false},
        // Segment ends at ±2: noticed up to 3 beyond them.
        {2, 4.9f, 0, true, false},   {2, 5.1f, 0, false, false},      {2, -5.1f, 0, false, false},
    };
    for (const Case& c : cases) {
        Arena w;
        w.path->startPosition = {-c.pathHalf, 0};
        w.path->endPosition = {c.pathHalf, 0};
        w.PlacePlayer(c.playerX, c.playerY);
        SkeletonControllerBoss& boss = w.Spawn(0);
        w.e->RunFrames(2, FRAME);
        const std::string where = "player at " + std::to_string(c.playerX) + "," + std::to_string(c.playerY);
        EXPECT_EQ(boss._playerDetected, c.noticed) << where;
        EXPECT_EQ(boss.isAttacking, c.attacking) << where;
    }

    for (const float playerX : {7.9f, -7.9f}) {
        Arena w;
        w.PlacePlayer(playerX);
        SkeletonControllerBoss& boss = w.Spawn(0, 90);
        w.Advance(0.1f);
        const float step = w.e->time.fixedDeltaTime;
        EXPECT_NEAR(boss.gameObject().GetComponent<Rigidbody2D>()->velocity().x, std::copysign(90 * 2 * step, playerX), 1e-4f)
            << "player at " << playerX;
    }
}

// Each attack picks 1 or 2 at random, logs it and hands it to the animator before "playerIsNear";
// over many attacks both come up and nothing else.
TEST(SkeletonControllerBoss, EachAttackPicksOneOfTwoAtRandom) {
    Arena w;
    w.PlacePlayer(1.5f);
    SkeletonControllerBoss& boss = w.Spawn(0);
    auto* animator = boss.gameObject().GetComponent<Animator>();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        w.e->Frame(FRAME);
        ASSERT_TRUE(boss.isAttacking) << "attack " << i;
        seen.insert(boss.attackType);
        EXPECT_EQ(animator->GetInteger(SkeletonAnim::Params::attackType), boss.attackType);
        EXPECT_TRUE(animator->GetBool(SkeletonAnim::Params::playerIsNear));
        EXPECT_EQ(w.e->log.Lines().back().text, std::to_string(boss.attackType));
        boss.AttackFinished();
        EXPECT_FALSE(boss.isAttacking);
        EXPECT_FALSE(animator->GetBool(SkeletonAnim::Params::playerIsNear));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

// The blow lands at AttackHit if the player is then strictly within attackRange (3), even having
// backed off from where the attack began; AttackFinished ends the attack and never hurts.
TEST(SkeletonControllerBoss, TheBlowLandsAtAttackHitWithinReachAndNotAtTheEnd) {
    struct Case {
        float playerAtHit;
        int lost, sparks;
    };
    for (const Case c : {Case{1.5f, 15, 1}, Case{2.9f, 15, 1}, Case{-2.9f, 15, 1}, Case{3.0f, 0, 0}, Case{4.5f, 0, 0}}) {
        Arena w;
        w.PlacePlayer(1.5f);
        SkeletonControllerBoss& boss = w.Spawn(0);
        w.e->Frame(FRAME);
        ASSERT_TRUE(boss.isAttacking);
        w.PlacePlayer(c.playerAtHit);
        w.e->Frame(FRAME);
        boss.AttackHit();
        EXPECT_EQ(w.Lost(), c.lost) << "player at " << c.playerAtHit;
        EXPECT_EQ(w.Sparks(), c.sparks) << "player at " << c.playerAtHit;

        w.PlacePlayer(1.5f);
        w.e->Frame(FRAME);
        const size_t lines = w.e->log.Lines().size();
        boss.AttackFinished();
        EXPECT_EQ(w.Lost(), c.lost) << "the end of the attack deals nothing, even in reach";
        ASSERT_EQ(w.e->log.Lines().size(), lines + 1);
        EXPECT_EQ(w.e->log.Lines().back().text, "skeleton attack finished");
        EXPECT_FALSE(boss.isAttacking);
    }
}

// During an attack it keeps facing the way it did; once the attack ends it turns to the player.
TEST(SkeletonControllerBoss, KeepsItsFacingUntilTheAttackEnds) {
    Arena w;
    w.PlacePlayer(1.5f);
    SkeletonControllerBoss& boss = w.Spawn(0);
    auto* sprite = boss.gameObject().GetComponent<SpriteRenderer>();
    w.e->Frame(FRAME);
    ASSERT_TRUE(boss.isAttacking);
    w.PlacePlayer(-1.5f);
    w.Advance(0.2f);
    EXPECT_FALSE(sprite->flipX) << "no turn in mid-attack";
    EXPECT_EQ(boss._walkSide, SkeletonControllerBoss::WalkSide::RIGHT);
    boss.AttackFinished();
    w.Advance(0.05f);
    EXPECT_TRUE(sprite->flipX) << "turned once the attack was over";
    EXPECT_EQ(boss._walkSide, SkeletonControllerBoss::WalkSide::LEFT);
}

// The fatal hit opens the door tagged "Door" in the same call, while the boss is still crumbling;
// a hit that leaves it standing does not, an untagged door is not the exit, and with no door it
// simply dies. A blow of an attack cut short by death lands nowhere.
TEST(SkeletonControllerBoss, ItsDeathOpensTheTaggedDoorAtOnce) {
    struct Case {
        const char* doorTag;  // null: no door at all
        bool opens;
    };
    for (const Case c : {Case{"Door", true}, Case{"Untagged", false}, Case{nullptr, false}}) {
        const std::string what = c.doorTag ? c.doorTag : "no door";
        Arena w;
        DoorController* door = c.doorTag ? &w.AddDoor(c.doorTag) : nullptr;
        SkeletonControllerBoss& boss = w.Spawn(0);
        Ref<GameObject> body = boss.gameObject();
        w.e->Frame(FRAME);
        const auto doorOpen = [&] { return door && door->isOpen(); };
        ASSERT_FALSE(doorOpen()) << what;
        boss.TakeDamage(499, false);
        EXPECT_FALSE(doorOpen()) << what << ": 1 hit point left";
        boss.TakeDamage(1, false);
        EXPECT_FALSE(boss.isAlive) << what;
        EXPECT_EQ(doorOpen(), c.opens) << what;
        EXPECT_EQ(w.e->log.Lines().back().text, "skeleton: 0") << what;
        EXPECT_TRUE(body) << what << ": still there, dying";
        w.PlacePlayer(1.5f);
        w.e->Frame(FRAME);
        boss.AttackHit();
        EXPECT_EQ(w.Lost(), 0) << what << ": a fallen king's blow lands nowhere";
        w.Advance(2.1f);
        EXPECT_FALSE(body) << what << ": gone 2 s later";
    }
}
