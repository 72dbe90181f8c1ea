#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";

// Every "<atlas>/<sprite>" the atlases under assets/art/atlases define.
std::set<std::string> AtlasSprites() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(ASSETS / "art" / "atlases")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const Json data = Json::parse(in);
        for (const auto& [name, s] : data.at("sprites").items()) names.insert(entry.path().stem().string() + "/" + name);
    }
    return names;
}

// Stands in for the double-jump controller: the puff's clip event ends it.
struct EffectEnd : Behaviour {
    int stops = 0;
    void StopDoubleJumpAnimation() {
        ++stops;
        GetAnimator()->SetBool("Jumping", false);
    }
    Animator* GetAnimator() { return gameObject().GetComponent<Animator>(); }
    static void Describe(TypeBuilder<EffectEnd>& t) { t.Method("StopDoubleJumpAnimation", &EffectEnd::StopDoubleJumpAnimation); }
};

}  // namespace

TEST(AnimationAssets, EveryControllerLoadsAndShowsExistingSprites) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    auto* animation = e->GetModule<Animation>();
    ASSERT_NE(animation, nullptr);
    const std::set<std::string> sprites = AtlasSprites();
    int controllers = 0;
    for (const auto& entry : fs::directory_iterator(ASSETS / "anim")) {
        const std::string name = entry.path().stem().string();
        std::shared_ptr<const AnimatorController> c;
        ASSERT_NO_THROW(c = animation->Controller(name)) << name;
        ++controllers;
        for (const auto& clip : c->clips)
            for (const auto& frame : clip.frames) EXPECT_TRUE(sprites.count(frame)) << name << " clip " << clip.name << ": " << frame;
    }
    EXPECT_GE(controllers, 3);
}

TEST(AnimationAssets, PlayerControllerFollowsThePlayersParameters) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    GameObject& player = e->activeScene().CreateGameObject("Player");
    auto& sprite = player.AddComponent<SpriteRenderer>();
    auto& a = player.AddComponent<Animator>();
    a.SetController("Player");
    auto state = [&] { return a.GetCurrentAnimatorStateInfo(0).name; };
    auto run = [&](float seconds) { e->RunFrames(static_cast<int>(seconds * 60), 1.0f / 60); };

    run(0.1f);
    EXPECT_EQ(state(), "Idle");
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
    run(0.3f);
    EXPECT_EQ(state(), "Idle") << "the swing ends on its own";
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
    run(0.3f);
    EXPECT_EQ(state(), "Idle");
    a.SetTrigger("victory");
    run(0.1f);
    EXPECT_EQ(state(), "Victory");
    a.SetTrigger("victory");
    run(1.0f);
    EXPECT_EQ(state(), "Victory");
    EXPECT_EQ(e->log.WarningCount(), 0);
}

TEST(AnimationAssets, EffectsShowNothingUntilTriggeredAndEndOnTheirOwn) {
    auto e = testing_support::MakeTestEngine(ASSETS.string());
    e->types.Add<EffectEnd, Behaviour>("EffectEnd");
    GameObject& puff = e->activeScene().CreateGameObject("DoubleJump");
    auto& sprite = puff.AddComponent<SpriteRenderer>();
    auto& end = puff.AddComponent<EffectEnd>();
    auto& a = puff.AddComponent<Animator>();
    a.SetController("DoubleJump");
    e->RunFrames(5, 1.0f / 60);
    EXPECT_EQ(sprite.sprite, "effects/none");
    a.SetBool("Jumping", true);
    e->RunFrames(2, 1.0f / 60);
    EXPECT_EQ(sprite.sprite.rfind("effects/doublejump_", 0), 0u) << sprite.sprite;
    e->RunFrames(30, 1.0f / 60);
    EXPECT_EQ(end.stops, 1);
    EXPECT_EQ(sprite.sprite, "effects/none");

    GameObject& swing = e->activeScene().CreateGameObject("Swing");
    auto& swingSprite = swing.AddComponent<SpriteRenderer>();
    auto& s = swing.AddComponent<Animator>();
    s.SetController("SwingEffect");
    s.SetTrigger("Attacking");
    e->RunFrames(1, 1.0f / 60);
    EXPECT_EQ(swingSprite.sprite, "effects/swing_0");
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
        auto e = testing_support::MakeTestEngine(ASSETS.string());
        GameObject& item = e->activeScene().CreateGameObject(c.controller);
        auto& sprite = item.AddComponent<SpriteRenderer>();
        auto& a = item.AddComponent<Animator>();
        a.SetController(c.controller);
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
        EXPECT_EQ(sprite.sprite, std::string(c.burst) + "0");
        e->RunFrames(4, 1.0f / 60);
        EXPECT_EQ(sprite.sprite.rfind(c.burst, 0), 0u) << "still bursting a tenth of a second in: " << sprite.sprite;
        e->RunFrames(30, 1.0f / 60);
        EXPECT_EQ(sprite.sprite, "items/none");
        EXPECT_EQ(e->log.WarningCount(), 0);
    }
}
