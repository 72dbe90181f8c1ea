#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Taken from the source tree, so the tests read the asset files as they stand there.
const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";

// Every "<atlas>/<sprite>" the atlases under assets/art/atlases define.
std::set<std::string> AtlasSprites() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(ASSETS / "art" / "atlases")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON throws here, and a missing \"sprites\" key throws below, so a broken
        // atlas fails the test instead of just adding no names.
        const Json data = Json::parse(in);
        // The file's stem becomes the prefix: a sprite \"idle_0\" in knight.json is stored as
        // \"knight/idle_0\", the form the clips' frames use.
        for (const auto& [name, s] : data.at("sprites").items()) names.insert(entry.path().stem().string() + "/" + name);
    }
    return names;
}

// Stands in for the double-jump controller: the puff's clip event ends it.
struct EffectEnd : Behaviour {
    // Counted rather than flagged, so a clip that fires its event twice can be told from one that
    // fires it once.
    int stops = 0;
    void StopDoubleJumpAnimation() {
        ++stops;
        // This is what ends the effect: the test sets \"Jumping\" but never clears it itself.
        GetAnimator()->SetBool("Jumping", false);
    }
    // Looked up on each call, because the test adds this behaviour before the Animator exists.
    Animator* GetAnimator() { return gameObject().GetComponent<Animator>(); }
    // The clip event finds the method by this string, so it has to match the name in the animation
    // data.
    static void Describe(TypeBuilder<EffectEnd>& t) { t.Method("StopDoubleJumpAnimation", &EffectEnd::StopDoubleJumpAnimation); }
};

// Stands in for the player controller: the knight's attack clip plays the sword's sound through it.
struct WeaponSound : Behaviour {
    int plays = 0;
    void PlayWeaponAudio() { ++plays; }
    static void Describe(TypeBuilder<WeaponSound>& t) { t.Method("PlayWeaponAudio", &WeaponSound::PlayWeaponAudio); }
};

}  // namespace

TEST(AnimationAssets, EveryControllerLoadsAndShowsExistingSprites) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    auto* animation = e->GetModule<Animation>();
    // Fatal, because the loop below calls through this pointer.
    ASSERT_NE(animation, nullptr);
    const std::set<std::string> sprites = AtlasSprites();
    int controllers = 0;
    for (const auto& entry : fs::directory_iterator(ASSETS / "anim")) {
        const std::string name = entry.path().stem().string();
        std::shared_ptr<const AnimatorController> c;
        // The assignment sits inside the macro, so a controller that fails to load is reported by
        // name. The test then stops, as c would be null in the loop below.
        ASSERT_NO_THROW(c = animation->Controller(name)) << name;
        ++controllers;
        for (const auto& clip : c->clips)
            for (const auto& frame : clip.frames) EXPECT_TRUE(sprites.count(frame)) << name << " clip " << clip.name << ": " << frame;
    }
    // Without a minimum, an empty folder would pass with nothing checked.
    EXPECT_GE(controllers, 3);
}

// One object goes through the whole chain without a reset, so each step starts in the state the
// step before left behind. A step added in the middle changes the starting point of the later
// ones.
TEST(AnimationAssets, PlayerControllerFollowsThePlayersParameters) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    // The behaviour belongs to this test, so its type is registered with the engine before the
    // component is added.
    e->types.Add<WeaponSound, Behaviour>("WeaponSound");
    GameObject& player = e->activeScene().CreateGameObject("Player");
    auto& sprite = player.AddComponent<SpriteRenderer>();
    auto& weapon = player.AddComponent<WeaponSound>();
    auto& a = player.AddComponent<Animator>();
    a.SetController("Player");
    auto state = [&] { return a.GetCurrentAnimatorStateInfo(0).name; };
    // The cast drops any fraction, so the times used here are ones that give whole frames: 0.05 s
    // is 3 frames and 0.3 s is 18.
    auto run = [&](float seconds) { e->RunFrames(static_cast<int>(seconds * 60), 1.0f / 60); };

    run(0.1f);
    EXPECT_EQ(state(), "Idle");
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // frame number open.
    EXPECT_EQ(sprite.sprite.rfind("knight/idle_", 0), 0u) << sprite.sprite;
    a.SetFloat("Speed", 0.6f);
    run(0.1f);
    EXPECT_EQ(state(), "Run");
    a.SetBool("Jumping", true);
    run(0.5f);
    EXPECT_EQ(state(), "Fall") << "the jump's take-off plays once, then the fall loops";
    a.SetBool("Jumping", false);
    a.SetFloat("Speed", 0);
    run(0.1f);
    EXPECT_EQ(state(), "Idle");
    a.SetTrigger("Attacking");
    run(0.05f);
    EXPECT_EQ(state(), "Attack");
    // The swing is seen after 3 frames and must be over after 18 more, so clip and return to Idle
    // together have at most 21 frames.
    run(0.3f);
    EXPECT_EQ(state(), "Idle") << "the swing ends on its own";
    EXPECT_EQ(weapon.plays, 1) << "the swing sounds once";
    a.SetTrigger("Cast");
    run(0.05f);
    EXPECT_EQ(state(), "Cast");
    run(0.4f);
    // Death sets the hurt trigger and the dead bool together: the hurt is used up on the way down,
    // so it does not play again after the respawn.
    a.SetTrigger("hurt");
    a.SetBool("dead", true);
    run(1.0f);
    EXPECT_EQ(state(), "Dead");
    EXPECT_EQ(sprite.sprite, "knight/dead_4") << "lying still at the end";
    a.SetBool("dead", false);
    run(0.1f);
    EXPECT_EQ(state(), "Idle");
    // A second look 18 frames later catches a hurt trigger that is still pending and fires only
    // after the return to Idle.
    run(0.3f);
    EXPECT_EQ(state(), "Idle");
    a.SetTrigger("victory");
    run(0.1f);
    EXPECT_EQ(state(), "Victory");
    // The trigger is set again while Victory is already current and must not lead out of it during
    // the next 60 frames.
    a.SetTrigger("victory");
    run(1.0f);
    EXPECT_EQ(state(), "Victory");
    EXPECT_EQ(e->log.WarningCount(), 0);
}

// Covers two ways to end: the puff's clip calls back into EffectEnd, which clears its bool, while
// the swing is started by a trigger and needs no code to finish.
TEST(AnimationAssets, EffectsShowNothingUntilTriggeredAndEndOnTheirOwn) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    e->types.Add<EffectEnd, Behaviour>("EffectEnd");
    GameObject& puff = e->activeScene().CreateGameObject("DoubleJump");
    auto& sprite = puff.AddComponent<SpriteRenderer>();
    auto& end = puff.AddComponent<EffectEnd>();
    auto& a = puff.AddComponent<Animator>();
    a.SetController("DoubleJump");
    e->RunFrames(5, 1.0f / 60);
    // An effect at rest shows a sprite of its own with this name, not an empty sprite name.
    EXPECT_EQ(sprite.sprite, "effects/none");
    a.SetBool("Jumping", true);
    e->RunFrames(2, 1.0f / 60);
    EXPECT_EQ(sprite.sprite.rfind("effects/doublejump_", 0), 0u) << sprite.sprite;
    e->RunFrames(30, 1.0f / 60);
    // The 30 frames leave room for the clip to start over. One stop shows that clearing the bool
    // in the event ended it the first time.
    EXPECT_EQ(end.stops, 1);
    EXPECT_EQ(sprite.sprite, "effects/none");

    GameObject& swing = e->activeScene().CreateGameObject("Swing");
    auto& swingSprite = swing.AddComponent<SpriteRenderer>();
    auto& s = swing.AddComponent<Animator>();
    s.SetController("SwingEffect");
    s.SetTrigger("Attacking");
    e->RunFrames(1, 1.0f / 60);
    EXPECT_EQ(swingSprite.sprite, "effects/swing_0");
    // With the frame above this makes 21, so the swing has to be clear within 0.35 s.
    e->RunFrames(20, 1.0f / 60);
    EXPECT_EQ(swingSprite.sprite, "effects/none");
    EXPECT_EQ(e->log.WarningCount(), 0);
}

// A pick-up loops its idle look until the level's sweep sets "Collected", then bursts once and
// ends clear, so an item left in the scene for its last tenth of a second shows nothing.
TEST(AnimationAssets, CollectiblesIdleUntilCollectedThenBurstAndClear) {
    struct Case {
        const char* controller;
        const char* idle;
        const char* burst;
    };
    const Case cases[] = {
        {"Coin", "items/coin_", "items/coin_pickup_"},
        {"Diamond", "items/diamond_", "items/diamond_pickup_"},
        {"HealthPotion", "items/healthpotion_", "items/healthpotion_pickup_"},
        {"ManaPotion", "items/manapotion_", "items/manapotion_pickup_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // A fresh engine for each case keeps the warning count at the end to this controller
        // alone.
        auto e = testing_support::MakeTestEngine(ASSETS.string());
        GameObject& item = e->activeScene().CreateGameObject(c.controller);
        auto& sprite = item.AddComponent<SpriteRenderer>();
        auto& a = item.AddComponent<Animator>();
        a.SetController(c.controller);
        // Gathers the distinct sprites of 120 frames, or two seconds: the number of names shows
        // that the look moves, and the names show which clip was playing.
        std::set<std::string> shown;
        for (int i = 0; i < 120; ++i) {
            e->RunFrames(1, 1.0f / 60);
            shown.insert(sprite.sprite);
        }
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Idle");
        EXPECT_GT(shown.size(), 2u) << "the idle look moves";
        for (const std::string& s : shown) EXPECT_EQ(s.rfind(c.idle, 0), 0u) << s;

        a.SetBool("Collected", true);
        e->RunFrames(1, 1.0f / 60);
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Collected");
        // The change of state and the first burst sprite must both come within the one frame after
        // the bool is set.
        EXPECT_EQ(sprite.sprite, std::string(c.burst) + "0");
        // One frame and these 4 make 5, about 0.083 s, so the burst must still show. The 30 that
        // follow make 35, about 0.58 s, by which time it must be clear.
        e->RunFrames(4, 1.0f / 60);
        EXPECT_EQ(sprite.sprite.rfind(c.burst, 0), 0u) << "still bursting a tenth of a second in: " << sprite.sprite;
        e->RunFrames(30, 1.0f / 60);
        EXPECT_EQ(sprite.sprite, "items/none");
        EXPECT_EQ(e->log.WarningCount(), 0);
    }
}

namespace {

// One object playing `controller` in a headless engine, stepped at 60 frames a second.
struct Played {
    // Owns the scene and with it the components that the two pointers below refer to, so they are
    // valid only as long as this object holds the engine.
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine(ASSETS.string());
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;

    explicit Played(const std::string& controller) {
        GameObject& object = e->activeScene().CreateGameObject(controller);
        sprite = &object.AddComponent<SpriteRenderer>();
        animator = &object.AddComponent<Animator>();
        animator->SetController(controller);
    }
    // Rounds to the nearest frame, so Run(1.0f / 60) is exactly one step even if the product falls
    // just short of 1. A plain cast could turn that into none.
    void Run(float seconds) { e->RunFrames(static_cast<int>(std::lround(seconds * 60)), 1.0f / 60); }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // True if the current sprite's name starts with the prefix, whatever its frame number.
    bool Shows(const std::string& prefix) const { return sprite->sprite.rfind(prefix, 0) == 0; }
};

}  // namespace

// The chest opens once on "Open" and stays open; one the save already holds as opened ("Opened"
// without the trigger) shows open at once, without playing the lid rising again.
TEST(AnimationAssets, ChestOpensOnceOnTheTriggerOrShowsOpenWhenAlreadyOpened) {
    {
        Played chest("Chest");
        chest.Run(1);
        EXPECT_EQ(chest.State(), "Closed");
        EXPECT_EQ(chest.sprite->sprite, "props/chest_closed_0");
        chest.animator->SetTrigger("Open");
        chest.Run(1.0f / 60);
        EXPECT_EQ(chest.State(), "Opening");
        EXPECT_EQ(chest.sprite->sprite, "props/chest_open_0");
        // These 12 frames and the one before make 13, about 0.22 s, with the lid still moving. The
        // next 18 make 31, about 0.52 s, so the opening must end between the two.
        chest.Run(0.2f);
        EXPECT_EQ(chest.State(), "Opening") << "the lid is still rising";
        chest.Run(0.3f);
        EXPECT_EQ(chest.State(), "Open");
        chest.Run(2);
        EXPECT_EQ(chest.State(), "Open");
        EXPECT_EQ(chest.sprite->sprite, "props/chest_open_3");
        EXPECT_EQ(chest.e->log.WarningCount(), 0);
    }
    {
        Played chest("Chest");
        // Set before the first frame, so the chest has a single frame to reach the open look and
        // no time to pass through the lid's clip.
        chest.animator->SetBool("Opened", true);
        chest.Run(1.0f / 60);
        EXPECT_EQ(chest.State(), "Open");
        EXPECT_EQ(chest.sprite->sprite, "props/chest_open_3");
    }
    {
        // Opened now and remembered at once: the lid still rises.
        Played chest("Chest");
        chest.animator->SetTrigger("Open");
        // Both parameters are waiting when the first frame runs, so this checks precedence: the
        // trigger has to win over the bool, or the chest would jump straight to Open.
        chest.animator->SetBool("Opened", true);
        chest.Run(1.0f / 60);
        EXPECT_EQ(chest.State(), "Opening");
        chest.Run(1);
        EXPECT_EQ(chest.State(), "Open");
    }
}

// A missile loops its flight until "explode", bursts once in a third of a second or so, then shows
// nothing for the rest of the half second before it is removed, and after.
TEST(AnimationAssets, MissilesFlyUntilTheyExplodeThenBurstOnceAndEndClear) {
    struct Case {
        const char* controller;
        const char* fly;
        const char* burst;
    };
    const Case cases[] = {
        {"Arrow", "missiles/arrow_", "missiles/arrow_break_"},
        {"Fireball", "missiles/fireball_", "missiles/fireball_burst_"},
        {"DarkBolt", "missiles/darkbolt_", "missiles/darkbolt_burst_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Played missile(c.controller);
        std::set<std::string> shown;
        for (int i = 0; i < 30; ++i) {
            missile.Run(1.0f / 60);
            shown.insert(missile.sprite->sprite);
        }
        EXPECT_EQ(missile.State(), "Fly");
        EXPECT_GT(shown.size(), 1u) << "the flight flickers";
        // The burst names begin with the flight prefix as well: \"missiles/arrow_break_0\" starts
        // with \"missiles/arrow_\". The second condition is what keeps burst sprites out.
        for (const std::string& s : shown) EXPECT_TRUE(s.rfind(c.fly, 0) == 0 && s.rfind(c.burst, 0) != 0) << s;

        missile.animator->SetBool("explode", true);
        missile.Run(1.0f / 60);
        EXPECT_EQ(missile.State(), "Burst");
        EXPECT_EQ(missile.sprite->sprite, std::string(c.burst) + "0");
        // Read while Burst is current, as the info describes the state the animator is in at the
        // moment of the call.
        const float length = missile.animator->GetCurrentAnimatorStateInfo(0).length;
        EXPECT_GE(length, 0.3f);
        EXPECT_LE(length, 0.45f);
        // 13 frames into the burst, about 0.22 s, is below the shortest length allowed above, so a
        // burst sprite must show. The next 15 make 28, about 0.47 s, which is past the longest
        // length and still inside the half second.
        missile.Run(0.2f);
        EXPECT_TRUE(missile.Shows(c.burst)) << missile.sprite->sprite;
        missile.Run(0.25f);
        EXPECT_EQ(missile.sprite->sprite, "missiles/none");
        missile.Run(1);
        // The state stays Burst although nothing is visible, so code that waits for another state
        // after the explosion would wait in vain.
        EXPECT_EQ(missile.State(), "Burst");
        EXPECT_EQ(missile.sprite->sprite, "missiles/none");
        EXPECT_EQ(missile.e->log.WarningCount(), 0);
    }
}

// Idle below a tenth of top speed either way, walking above it; "death" from any state plays the
// death once and holds its last frame for good, whatever else is set afterwards.
TEST(AnimationAssets, PatrolCreaturesWalkWhileMovingAndStayDead) {
    struct Case {
        const char* controller;
        const char* idle;
        const char* walk;
        const char* last;
    };
    const Case cases[] = {
        {"Frostling", "creatures/frostling_idle_", "creatures/frostling_walk_", "creatures/frostling_squash_3"},
        {"Beetle", "creatures/beetle_idle_", "creatures/beetle_walk_", "creatures/beetle_burst_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Played creature(c.controller);
        creature.Run(0.5f);
        EXPECT_EQ(creature.State(), "Idle");
        EXPECT_TRUE(creature.Shows(c.idle)) << creature.sprite->sprite;
        // The small speeds come with both signs, so the size of the speed decides, not its
        // direction. The list ends on a walk because the sprite check and the death below start
        // from there.
        const std::pair<float, const char*> steps[] = {{0.5f, "Walk"}, {0.05f, "Idle"}, {-0.6f, "Walk"}, {-0.05f, "Idle"}, {1, "Walk"}};
        for (const auto& [speed, state] : steps) {
            creature.animator->SetFloat("velocityX", speed);
            creature.Run(0.1f);
            EXPECT_EQ(creature.State(), state) << "velocityX " << speed;
        }
        EXPECT_TRUE(creature.Shows(c.walk)) << creature.sprite->sprite;
        // The speed is still 1 here, so the death has to win over the condition that keeps the
        // creature walking.
        creature.animator->SetBool("grounded", false);
        creature.animator->SetTrigger("death");
        creature.Run(1.0f / 60);
        EXPECT_EQ(creature.State(), "Death");
        creature.Run(1);
        EXPECT_EQ(creature.sprite->sprite, c.last);
        // Zero speed would lead a walking creature back to Idle; a dead one must ignore it.
        creature.animator->SetFloat("velocityX", 0);
        creature.animator->SetTrigger("death");
        creature.Run(0.1f);
        EXPECT_EQ(creature.State(), "Death");
        EXPECT_EQ(creature.sprite->sprite, c.last) << "a second death does not play it again";
        EXPECT_EQ(creature.e->log.WarningCount(), 0);
    }
}

// Hits play once as they appear and end clear; a prop stands intact until the code plays "Break",
// which runs once and holds its last frame.
TEST(AnimationAssets, HitsAndBreakingPropsPlayOnceAndHoldTheirLastFrame) {
    struct Case {
        const char* controller;
        const char* breakState;  // null: it plays from the start
        // A prefix shared by the clip's frames, while last is one full sprite name.
        const char* playing;
        const char* last;
    };
    const Case cases[] = {
        {"HitSpark", nullptr, "effects/hit_spark_", "effects/none"},
        {"PlayerHit", nullptr, "effects/hit_blood_", "effects/none"},
        {"Crate", "Break", "props/crate_break_", "props/crate_break_4"},
        {"Barrel", "Break", "props/barrel_break_", "props/barrel_break_4"},
        {"Pot", "Break", "props/pot_break_", "props/pot_break_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Played played(c.controller);
        if (c.breakState) {
            played.Run(0.5f);
            EXPECT_EQ(played.State(), "Idle");
            EXPECT_FALSE(played.Shows(c.playing)) << played.sprite->sprite;
            // Enters the state by name, without any parameter, so the name in the table must be a
            // state of the controller.
            played.animator->Play(c.breakState);
        }
        // For the two hits this is the first frame of their life, so they must show at once. For
        // the props it is the first one after Play.
        played.Run(1.0f / 60);
        EXPECT_TRUE(played.Shows(c.playing)) << played.sprite->sprite;
        // 10 frames in, about 0.17 s, the clip must still show its own sprites. With the next 18
        // it is 28, about 0.47 s, and the last frame must be reached.
        played.Run(0.15f);
        EXPECT_TRUE(played.Shows(c.playing)) << "still playing: " << played.sprite->sprite;
        played.Run(0.3f);
        EXPECT_EQ(played.sprite->sprite, c.last);
        // Another 60 frames would expose a clip that loops or a state that leads back to the
        // start.
        played.Run(1);
        EXPECT_EQ(played.sprite->sprite, c.last);
        EXPECT_EQ(played.e->log.WarningCount(), 0);
    }
}
