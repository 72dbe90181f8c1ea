// The shipped birds, placed in code on the game's own assets: how they walk, peck, take off and
// land, and that nothing but the player startles them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/GameControls.h"
#include "game/mechanics/enemies/BirdAnim.h"
#include "game/mechanics/enemies/BirdController.h"
#include "game/mechanics/enemies/BirdPath.h"
#include "game/mechanics/enemies/Projectille.h"
#include "tests/support/PrefabWorld.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using Behavior = BirdController::BIRD_BEHAVIOR;

namespace {

// A test engine on the game's own assets, so the prefabs, paths and animations are the real ones.
struct Aviary {
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);

    /// One of the bird prefabs with its root at `at`; its bird is the "Bird" child.
    BirdController& Place(const char* prefab, Vector2 at = {0, 0}) {
        // The bird is a child of the placed root, so its local position and its path are measured
        // from `at`.
        GameObject& root = e->Instantiate(e->assets.Prefab(prefab), {at.x, at.y, 0}, Quaternion::identity());
        return *root.GetComponentInChildren<BirdController>();
    }
    /// A weightless 1x1 body with `tag`, parked far away until moved into a bird's zone.
    Rigidbody2D& Visitor(const std::string& tag) {
        GameObject& go = e->activeScene().CreateGameObject(tag + " visitor");
        go.tag = tag;
        go.transform().SetPosition({-100, 0, 0});
        auto& body = go.AddComponent<Rigidbody2D>();
        // Without gravity the body stays where a test puts it instead of falling out of the zone.
        body.SetGravityScale(0);
        go.AddComponent<BoxCollider2D>();
        return body;
    }
    void Frames(int n) { e->RunFrames(n, FRAME); }
    // Adding a half before the cast rounds to the nearest frame; this holds for the non-negative
    // times used here.
    void Advance(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
};

AnimatorStateInfo State(const BirdController& bird) { return bird.animator->GetCurrentAnimatorStateInfo(0); }
Vector2 Local(const BirdController& bird) { return {bird.transform().localPosition.x, bird.transform().localPosition.y}; }

}  // namespace

// Both controllers hold every state the birds play.
TEST(BirdController, EveryBirdControllerHasTheFourStates) {
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    namespace S = BirdAnim::States;
    for (std::string_view controller : BirdAnim::Controllers) {
        // FindState gives a negative index when the controller has no such state.
        auto asset = AnimatorController::Load(*e, std::string(controller));
        for (std::string_view state : {S::Bird_idle, S::Bird_teeth, S::Bird_walk, S::Bird_fly})
            EXPECT_GE(asset->FindState(state), 0) << controller << " has no state " << state;
    }
}

TEST(BirdController, ANewStateStartsInTheFirstHalfAndTheSameStateKeepsPlaying) {
    Aviary w;
    std::vector<BirdController*> flock;
    for (int i = 0; i < 8; ++i) flock.push_back(&w.Place(i % 2 ? "Crow" : "Sparrow", {static_cast<float>(i) * 20, 0}));
    w.Frames(1);
    // A copy of the generator's state. If any later step draws from the engine's generator, the
    // next number of the two will differ.
    const Random gameplayBefore = w.e->random;
    std::vector<float> starts;
    for (BirdController* bird : flock) {
        // Flapping on the spot: from now on every frame asks for the fly state again.
        bird->birdFlyAway = false;
        bird->birdBehavior = Behavior::BIRD_FLY;
        // An unusual speed, so that the 1 expected below proves that entering a new state resets
        // it.
        bird->animator->speed = 3;
        bird->ChangeAnimationState(BirdController::BIRD_FLY);
        const AnimatorStateInfo info = State(*bird);
        EXPECT_TRUE(info.IsName("Bird_fly"));
        EXPECT_EQ(bird->currentState, "Bird_fly");
        EXPECT_EQ(bird->animator->speed, 1);
        EXPECT_GE(info.normalizedTime, 0);
        EXPECT_LE(info.normalizedTime, 0.5f);
        starts.push_back(info.normalizedTime);
    }
    EXPECT_NE(*std::min_element(starts.begin(), starts.end()), *std::max_element(starts.begin(), starts.end()))
        << "a flock must not flap in step";
    // Draws from copies, so the comparison itself does not move the engine's generator on.
    Random fresh = gameplayBefore, used = w.e->random;
    EXPECT_EQ(fresh.Range(0, 1000000), used.Range(0, 1000000)) << "looks draw from the cosmetic generator only";

    // Asked again each frame, the playing state goes on where it is instead of jumping to a new start.
    w.Frames(6);
    for (size_t i = 0; i < flock.size(); ++i) {
        const AnimatorStateInfo info = State(*flock[i]);
        // At speed 1 the normalized time grows by elapsed time over clip length: 6 frames are 0.1
        // s, which in a clip of 0.5 s would add 0.2. A restart in any frame would break this sum.
        EXPECT_NEAR(info.normalizedTime, starts[i] + 6 * FRAME / info.length, 1e-4f) << "bird " << i;
    }
    BirdController& bird = *flock[0];
    const float playing = State(bird).normalizedTime;
    // Had the call restarted the state, the speed would have gone back to 1.
    bird.animator->speed = 2;
    bird.ChangeAnimationState(BirdController::BIRD_FLY);
    EXPECT_EQ(State(bird).normalizedTime, playing);
    EXPECT_EQ(bird.animator->speed, 2) << "nothing at all happens for the same state";
}

TEST(BirdController, AWalkerPecksOnceAtEachEndAndFacesTheWayItGoes) {
    Aviary w;
    // Placed away from the origin, so a path wrongly read in world coordinates would not pass the
    // checks below.
    BirdController& bird = w.Place("SparrowWalking", {10, 0});
    const BirdPath& path = *bird.birdPath;
    // The bird starts at local x 0, so these two checks make sure that it begins between the ends
    // and has a way to go in both directions.
    ASSERT_LT(path.startPosition.x, 0);
    ASSERT_GT(path.endPosition.x, 0);
    auto* sprite = bird.gameObject().GetComponent<SpriteRenderer>();

    struct Pause { float x, started, length; };
    // One entry for each peck: where it began, when, and how long it has lasted so far.
    std::vector<Pause> pauses;
    float lo = 0, hi = 0, t = 0;
    Behavior was = bird.birdBehavior;
    // Placed between the ends, it heads for the end first: end, start, end, start.
    while (!(pauses.size() == 4 && bird.birdBehavior == Behavior::BIRD_WALK) && t < 30) {
        const float before = Local(bird).x;
        w.Frames(1);
        t += FRAME;
        const float x = Local(bird).x, dx = x - before;
        lo = std::min(lo, x), hi = std::max(hi, x);
        // Records the change into pecking, not the state itself, so a pause of many frames gives a
        // single entry.
        if (was != Behavior::BIRD_TEETH && bird.birdBehavior == Behavior::BIRD_TEETH) pauses.push_back({x, t, 0});
        if (bird.birdBehavior == Behavior::BIRD_TEETH) {
            pauses.back().length += FRAME;
            // The first pecking frame may still contain the step that brought the bird to its end.
            // After it the length is one FRAME, below the limit, so the standstill is checked from
            // the second frame on.
            if (pauses.back().length > FRAME * 1.5f) {
                EXPECT_EQ(dx, 0) << "it stands still while it pecks";
                EXPECT_TRUE(State(bird).IsName("Bird_teeth"));
            }
        } else if (dx != 0) {
            EXPECT_EQ(sprite->flipX, dx < 0) << "at x " << x << ": the sprite faces right and mirrors to go left";
            EXPECT_TRUE(State(bird).IsName("Bird_walk"));
        }
        EXPECT_EQ(bird.transform().localPosition.z, 0);
        was = bird.birdBehavior;
    }
    ASSERT_EQ(pauses.size(), 4u);
    for (size_t i = 0; i < pauses.size(); ++i) {
        // The first pause is at the end position, so even indexes belong to the end and odd ones
        // to the start.
        const float end = i % 2 ? path.startPosition.x : path.endPosition.x;
        // The bird moves in steps of speed times FRAME, so it may stop up to one step short; the
        // extra hundredth allows for rounding.
        EXPECT_NEAR(pauses[i].x, end, bird.speed * FRAME * 1.01f) << "pause " << i << " right at its end";
        EXPECT_NEAR(pauses[i].length, 1.0f, 2 * FRAME) << "pause " << i;
    }
    EXPECT_GE(lo, path.startPosition.x);
    EXPECT_LE(hi, path.endPosition.x);
    EXPECT_EQ(bird.transform().parent()->position().x, 10) << "the path is the placed point's";
}

TEST(BirdController, AFlyAwayBirdVanishesHalfASecondAfterItArrives) {
    Aviary w;
    BirdController& bird = w.Place("Sparrow", {3, 1});
    // A false start that the bird has to overwrite with its own local position, which is zero at
    // the placed root.
    bird.birdPath->startPosition = {7, 7, 0};
    Rigidbody2D& player = w.Visitor("Player");
    w.Advance(0.5f);
    EXPECT_EQ(bird.birdPath->startPosition, (Vector3{0, 0, 0})) << "the flight starts where the bird was put";
    EXPECT_EQ(bird.birdBehavior, Behavior::BIRD_STANDING);
    EXPECT_TRUE(State(bird).IsName("Bird_idle"));

    player.SetPosition({3, 1.5f});
    w.Frames(2);  // the next physics step sees it come
    // Turns false when the bird is destroyed. The path's end is copied as well, because the path
    // cannot be read through the bird after that.
    const Ref<GameObject> alive = bird.gameObject();
    const Vector3 end = bird.birdPath->endPosition;
    // The two frames already run are counted in, so `arrived` is measured from the moment the
    // player was moved.
    float arrived = -1, t = 2 * FRAME;
    while (alive && t < 10) {
        w.Frames(1);
        t += FRAME;
        // The frame just run may have destroyed the bird, so this test has to come before anything
        // reads it.
        if (!alive) break;
        EXPECT_EQ(bird.birdBehavior, Behavior::BIRD_FLY);
        EXPECT_TRUE(State(bird).IsName("Bird_fly"));
        // Takes the first frame at the end only; the bird stays there until it vanishes, and later
        // frames must not move the time on.
        if (arrived < 0 && bird.transform().localPosition == end) arrived = t;
    }
    ASSERT_GT(arrived, 0) << "it reached the path's end";
    EXPECT_FALSE(alive);
    EXPECT_NEAR(t - arrived, 0.5f, 2 * FRAME);
    // The flight time is the straight distance over the speed: a path 9 units long would take 2 s
    // at 4.5. A detour or a slower stretch would arrive too late.
    EXPECT_NEAR(arrived, std::hypot(end.x, end.y) / 4.5f, 3 * FRAME) << "straight there at its speed";
}

TEST(BirdController, ALandingBirdSettlesAndPecksForGood) {
    Aviary w;
    BirdController& bird = w.Place("CrowLanding", {0, 0});
    Rigidbody2D& player = w.Visitor("Player");
    w.Frames(2);
    player.SetPosition({0, 1});
    const Vector3 end = bird.birdPath->endPosition;
    // Read before the landing, because the speed drops to 0.1 afterwards. The extra half second
    // leaves room for noticing the player and settling.
    w.Advance(std::hypot(end.x, end.y) / bird.speed + 0.5f);
    ASSERT_EQ(bird.transform().localPosition, end);
    EXPECT_EQ(bird.birdBehavior, Behavior::BIRD_TEETH);
    EXPECT_FALSE(bird.birdFlyAway);
    EXPECT_EQ(bird.speed, 0.1f);
    const Ref<GameObject> alive = bird.gameObject();
    w.Advance(5);
    ASSERT_TRUE(alive) << "a landed bird stays";
    EXPECT_EQ(bird.transform().localPosition, end);
    EXPECT_TRUE(State(bird).IsName("Bird_teeth"));

    // Startled again where it landed, it only flaps on the spot.
    player.SetPosition({-100, 0});
    // The player has to be out of the zone for a few frames, so that the return counts as a new
    // entry.
    w.Frames(3);
    // The root stands at the origin, so the bird's local end is also its world position.
    player.SetPosition({end.x, end.y + 1});
    w.Advance(1);
    EXPECT_EQ(bird.birdBehavior, Behavior::BIRD_FLY);
    EXPECT_TRUE(State(bird).IsName("Bird_fly"));
    EXPECT_EQ(bird.transform().localPosition, end);
}

TEST(BirdController, OnlyThePlayerStartlesABirdThatCanFly) {
    // `flyAway` and `land` replace the prefab's own flags, and `then` is the behaviour expected
    // after the visit.
    struct Case { const char* prefab; const char* tag; bool flyAway, land; Behavior then; };
    const Case cases[] = {
        {"Sparrow", "Player", true, false, Behavior::BIRD_FLY},
        {"Sparrow", "Enemy", true, false, Behavior::BIRD_STANDING},
        {"Sparrow", "Untagged", true, false, Behavior::BIRD_STANDING},
        {"Crow", "Lootable", true, true, Behavior::BIRD_STANDING},
        {"SparrowWalking", "Player", false, false, Behavior::BIRD_WALK},
        {"Crow", "Player", false, true, Behavior::BIRD_FLY},  // nowhere to go: it flaps on the spot
    };
    for (const Case& c : cases) {
        Aviary w;
        BirdController& bird = w.Place(c.prefab);
        // Set before the first frame, so the bird starts up with the flags of the case.
        bird.birdFlyAway = c.flyAway;
        bird.birdColideWithObject = c.land;
        Rigidbody2D& visitor = w.Visitor(c.tag);
        w.Frames(2);
        const Vector2 placed = Local(bird);
        // Within reach of the bird at the origin, so the visitor's tag and the bird's flags decide
        // the outcome, not the distance.
        visitor.SetPosition({0.3f, 0.5f});
        w.Frames(3);
        // A walker may happen to be pecking at this moment. That belongs to its normal round, so
        // it counts as walking.
        const Behavior now = bird.birdBehavior == Behavior::BIRD_TEETH ? Behavior::BIRD_WALK : bird.birdBehavior;
        EXPECT_EQ(now, c.then) << c.prefab << " visited by " << c.tag;
        // A bird that may fly away is on its path by now, so the position is compared only for one
        // that has nowhere to go.
        if (c.then == Behavior::BIRD_FLY && !c.flyAway) {
            EXPECT_EQ(Local(bird).x, placed.x) << c.prefab << " flaps in place";
            EXPECT_EQ(Local(bird).y, placed.y);
        }
    }
}

// The knight walks straight through a bird, and neither the sword nor a missile can find one.
TEST(BirdController, BirdsNeitherBlockNorGetHit) {
    testing_support::PrefabWorld w(0);
    for (const char* prefab : {"SparrowWalking", "CrowWalking"})
        w.e->Instantiate(w.e->assets.Prefab(prefab), {2, 0, 0}, Quaternion::identity());
    w.Advance(0.3f);
    w.Press(Platformer::Controls::RIGHT);
    w.Advance(1.5f);
    // The birds were put at x 2, so a solid collider would have stopped the knight short of that.
    EXPECT_GT(w.at().x, 4) << "a bird's zone is a trigger only";

    // Collects in one mask the layers that the sword and the three missiles look at, so a single
    // test per bird covers them all.
    int struck = w.player->damageableObjects;
    for (const char* missile : {"PlayerFireball", "Arrow", "DarkBolt"}) {
        const auto& p = *w.e->assets.Prefab(missile).GetComponent<Projectille>();
        struck |= p.enemyLayer | p.playerLayer | p.levelLayer;
    }
    for (BirdController* bird : w.e->activeScene().FindObjectsOfType<BirdController>()) {
        for (Collider2D* collider : bird->gameObject().GetComponents<Collider2D>()) EXPECT_TRUE(collider->isTrigger);
        // A mask has one bit for each layer: layer 3 is the value 8. A result of 0 means that no
        // strike looks at the bird's layer.
        EXPECT_EQ(struck & (1 << bird->gameObject().layer), 0) << bird->gameObject().name() << " is on a layer a strike looks at";
    }
}
