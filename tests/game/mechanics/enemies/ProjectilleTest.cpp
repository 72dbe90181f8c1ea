/*
 * Checks a missile's life from flight through burst or hit to removal by running engine frames and
 * reading the scene in between. Each test builds its own Range, which owns the engine and puts
 * missiles, targets and walls into its active scene. Time passes just when a test calls Advance or
 * Frame, so state is read at chosen moments on either side of a limit. Where a missile starts on
 * top of its target, the target has already run a few frames. Tests that check the missile's
 * removal hold it in a Ref, which tests false once the object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/mechanics/enemies/Projectille.h"
#include "game/mechanics/enemies/SkeletonControllerArcher.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/ui/FloatingText.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::PlayerController;
using Platformer::Mechanics::SkeletonControllerArcher;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// Missiles, targets of both sides and a wall, each a bare collider on its layer: the missile finds
// them by its overlap search alone.
struct Range {
    // Must stay the first member: members are initialised in declaration order, and the masks
    // below read the engine's layer table.
    std::unique_ptr<Engine> e = MakeTestEngine();
    int playerMask = 1 << e->layers.NameToLayer("Player");
    int enemyMask = 1 << e->layers.NameToLayer("Enemy");
    int groundMask = 1 << e->layers.NameToLayer("Ground");

    Projectille& Missile(Vector2 at, bool castByPlayer, bool flipped = false) {
        GameObject& go = e->activeScene().CreateGameObject("Missile");
        go.transform().SetPosition(Vector3(at.x, at.y, 0));
        go.AddComponent<SpriteRenderer>();
        Animator& animator = go.AddComponent<Animator>();
        // The controller is cut down to the one bool that Exploding reads; its single state has no
        // clip.
        animator.SetController(AnimatorController::Parse(
            *e, "Missile", Json::parse(R"({"parameters": [{"name": "explode", "type": "bool"}], "states": [{"name": "Fly"}]})"),
            "anim/Missile.json"));
        auto& missile = go.AddComponent<Projectille>();
        missile.castByPlayer = castByPlayer;
        missile.flipped = flipped;
        // All three masks are set for both sides, so castByPlayer alone decides whom the missile
        // may hurt.
        missile.enemyLayer = enemyMask;
        missile.playerLayer = playerMask;
        missile.levelLayer = groundMask;
        return missile;
    }
    GameObject& Body(const char* name, const char* layer, Vector2 at) {
        GameObject& go = e->activeScene().CreateGameObject(name);
        go.layer = e->layers.NameToLayer(layer);
        go.transform().SetPosition(Vector3(at.x, at.y, 0));
        go.AddComponent<BoxCollider2D>();
        return go;
    }
    PlayerController& Player(Vector2 at) {
        GameObject& go = Body("Player", "Player", at);
        go.tag = "Player";
        auto& player = go.AddComponent<PlayerController>();
        player.maxHealth = 100;
        return player;
    }
    SkeletonControllerArcher& Enemy(Vector2 at) {
        auto& enemy = Body("Archer", "Enemy", at).AddComponent<SkeletonControllerArcher>();
        // Far more than a few fireballs can take, so the archer survives and its loss can be read
        // as the difference from 10000.
        enemy.maxHealth = 10000;
        return enemy;
    }
    // Rounds to the nearest whole number of frames; a bare cast could lose one when the division
    // comes out just below an integer.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    static bool Exploding(const Projectille& missile) { return missile.gameObject().GetComponent<Animator>()->GetBool("explode"); }
};

}  // namespace

TEST(Projectille, FliesAtFiveUnitsASecondMirroredWhenFlyingLeft) {
    for (bool flipped : {false, true}) {
        Range w;
        Projectille& missile = w.Missile({0, 3}, false, flipped);
        // One second is half the missile's lifetime, so it covers 5 units and has not burst yet.
        w.Advance(1);
        const Vector3 at = missile.transform().position();
        EXPECT_NEAR(at.x, flipped ? -5 : 5, 0.1f) << "flipped " << flipped;
        EXPECT_FLOAT_EQ(at.y, 3);
        EXPECT_EQ(missile.gameObject().GetComponent<SpriteRenderer>()->flipX, flipped);
        EXPECT_FALSE(Range::Exploding(missile));
    }
}

// Untouched, it bursts in mid-air after 2 s, still hurts for the half second before it is gone.
TEST(Projectille, BurstsAfterItsLifetimeAndIsGoneHalfASecondLater) {
    Range w;
    // Kept 7 units above the line of flight, so nothing stops the missile until the player is
    // moved onto it below.
    PlayerController& player = w.Player({0, 10});
    Ref<Projectille> missile = w.Missile({0, 3}, false);
    w.Advance(1.95f);
    ASSERT_TRUE(missile);
    EXPECT_FALSE(Range::Exploding(*missile));
    w.Advance(0.1f);
    EXPECT_TRUE(Range::Exploding(*missile)) << "burst at 2 s";
    const float stoppedAt = missile->transform().position().x;
    // 2 s at 5 units a second is 10; the tolerance allows for the burst falling on a whole frame.
    EXPECT_NEAR(stoppedAt, 10, 0.2f);
    w.Advance(0.2f);
    EXPECT_FLOAT_EQ(missile->transform().position().x, stoppedAt) << "no more flight once burst";
    player.transform().SetPosition(Vector3(stoppedAt, 3, 0));
    w.Advance(0.1f);
    EXPECT_EQ(player.CurrentHealth(), 90) << "the bursting missile still hurts";
    // This brings the missile's age to 2.45 s, just before its end at 2.5 s; the last step takes
    // it to 2.55 s.
    w.Advance(0.1f);
    EXPECT_TRUE(missile);
    w.Advance(0.1f);
    EXPECT_FALSE(missile) << "gone 0.5 s after the burst";
}

// Target and wall in the same circle: the target is hurt, whichever side the missile belongs to.
TEST(Projectille, ATargetTouchingAWallIsStillHurt) {
    for (bool castByPlayer : {true, false}) {
        Range w;
        PlayerController& player = w.Player({0, 0});
        SkeletonControllerArcher& enemy = w.Enemy({0, 0});
        w.Body("Wall", "Ground", {0.2f, 0});
        w.Advance(0.05f);
        w.Missile({0, 0}, castByPlayer);
        w.Advance(0.05f);
        if (castByPlayer) {
            // An upper bound, because the damage is rolled: the weakest fireball takes 60, and
            // stronger ones leave less health.
            EXPECT_LE(enemy.currentHealth, 10000 - 60);
            EXPECT_EQ(player.CurrentHealth(), 100) << "a player's fireball never hurts the player";
        } else {
            EXPECT_EQ(player.CurrentHealth(), 90);
            EXPECT_EQ(enemy.currentHealth, 10000) << "an enemy's arrow never hurts enemies";
        }
    }
}

TEST(Projectille, IsSpentOnItsFirstTarget) {
    Range w;
    SkeletonControllerArcher& first = w.Enemy({0, 0});
    SkeletonControllerArcher& second = w.Enemy({0.1f, 0});
    w.Advance(0.05f);
    Ref<Projectille> missile = w.Missile({0, 0}, true);
    w.Advance(0.05f);
    const float hitAt = missile->transform().position().x;
    w.Advance(0.25f);
    // Each comparison counts as 0 or 1, so the test does not depend on which of the two
    // overlapping archers is found first.
    const int hurt = (first.currentHealth < 10000) + (second.currentHealth < 10000);
    EXPECT_EQ(hurt, 1) << "two enemies in the circle, one hit";
    EXPECT_FLOAT_EQ(missile->transform().position().x, hitAt) << "stopped where it hit";
    EXPECT_TRUE(Range::Exploding(*missile));
    w.Advance(0.25f);
    EXPECT_FALSE(missile) << "gone 0.5 s after the hit";
}

// Stopped by the wall, it waits half a second; a player walking in meanwhile is hurt, once. The
// impact sound plays once, not on every frame of contact.
TEST(Projectille, AStoppedMissileStillHurtsWhatWalksIntoIt) {
    Range w;
    w.Body("Wall", "Ground", {2, 0});
    PlayerController& player = w.Player({0, 5});
    w.Advance(0.05f);
    Ref<Projectille> missile = w.Missile({0, 0}, false);
    missile->impactAudio = w.e->GetModule<Audio>()->Clip("chime");
    // The cast is to a reference, so a different backend throws here instead of giving a null
    // pointer.
    auto& sound = dynamic_cast<NullAudioBackend&>(w.e->GetModule<Audio>()->backend());
    // At 5 units a second the missile is at x = 1 after 0.2 s, still short of its stop at about
    // 1.25, which it reaches at 0.25 s. The next step ends at 0.4 s, well inside the half second
    // it then waits.
    w.Advance(0.2f);
    EXPECT_TRUE(sound.Voices().empty()) << "silent in flight";
    w.Advance(0.2f);
    ASSERT_TRUE(missile);
    EXPECT_EQ(sound.Voices().size(), 1u);
    const float stoppedAt = missile->transform().position().x;
    EXPECT_NEAR(stoppedAt, 1.25f, 0.1f) << "stopped at the wall's face";
    EXPECT_TRUE(Range::Exploding(*missile));
    player.transform().SetPosition(Vector3(stoppedAt, 0, 0));
    w.Advance(0.05f);
    EXPECT_EQ(player.CurrentHealth(), 90);
    w.Advance(0.5f);
    EXPECT_FALSE(missile);
    EXPECT_EQ(player.CurrentHealth(), 90);
}

// The player's invulnerable interval makes the arrow harmless, yet it is spent: it does not wait
// inside the player for the interval to end.
TEST(Projectille, AnArrowDuringTheInvulnerableIntervalIsSpentWithoutEffect) {
    Range w;
    PlayerController& player = w.Player({0, 0});
    w.Advance(0.05f);
    // Takes the player from 100 to 90 and starts the invulnerable interval that the arrow must
    // meet.
    player.TakeDamage(10);
    w.Advance(0.1f);
    Ref<Projectille> missile = w.Missile({0, 0}, false);
    w.Advance(0.05f);
    EXPECT_EQ(player.CurrentHealth(), 90);
    ASSERT_TRUE(missile);
    // Health would read 90 even if the arrow had touched nothing; the cleared flag shows that it
    // met the player and was used up.
    EXPECT_FALSE(missile->canDealDamage);
    // Now 0.55 s after the first hit, past the 0.5 s interval. The arrow was made at 0.1 s and
    // stays half a second after its hit, so it is still there, and an unspent one would bring the
    // health to 80.
    w.Advance(0.4f);  // the interval is over while the missile still lies inside the player
    EXPECT_EQ(player.CurrentHealth(), 90);
}

TEST(Projectille, ThePlayersFireballRollsSixtyToEightyAndIsNeverCritical) {
    Range w;
    SkeletonControllerArcher& enemy = w.Enemy({0, 0});
    // 300 shots of up to 80 can take 24000, more than the 10000 that Enemy gives. It is raised
    // before the first frame runs.
    enemy.maxHealth = 100000;  // alive through every shot
    GameObject& normal = w.e->activeScene().CreateGameObject("Normal");
    normal.AddComponent<TextMesh>();
    // Long enough that no floating number disappears during the 300 frames, since they are counted
    // at the end.
    normal.AddComponent<FloatingText>().destroyTime = 100;
    GameObject& critical = w.e->activeScene().CreateGameObject("Critical");
    critical.AddComponent<TextMesh>();
    critical.AddComponent<FloatingText>().destroyTime = 100;
    enemy.damageFloatingText = normal;
    enemy.damageCriticalFloatingText = critical;
    w.Advance(0.05f);

    std::set<int> rolls;
    for (int shot = 0; shot < 300; ++shot) {
        const int before = enemy.currentHealth;
        w.Missile({0, 0}, true);
        // One frame is enough for the new missile to hit, so the difference is a single roll.
        // Earlier missiles still lie there bursting, but they are spent and add nothing.
        w.e->Frame(FRAME);
        rolls.insert(before - enemy.currentHealth);
    }
    // The set is sorted, so its first and last elements are the lowest and highest roll; 60 to 80
    // inclusive makes 21 values. With equal chances, 300 shots miss a given value less than once
    // in a million runs.
    EXPECT_EQ(*rolls.begin(), 60);
    EXPECT_EQ(*rolls.rbegin(), 80);
    EXPECT_EQ(rolls.size(), 21u) << "every value between";
    const auto texts = w.e->activeScene().FindObjectsOfType<TextMesh>();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](TextMesh* t) { return t->gameObject().name() == "Critical"; }), 1)
        << "only the template: no critical number shown";
    // Clones carry their template's name, so the count is the template itself plus one number for
    // each of the 300 shots.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](TextMesh* t) { return t->gameObject().name() == "Normal"; }), 301);
}
