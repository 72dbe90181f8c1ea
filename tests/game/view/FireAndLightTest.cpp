/*
 * Checks the sounds, flames and lights that dress a level. Sounds are counted by an audio backend
 * swapped in before the part under test, and frames are then run to known moments of an animation.
 * Flicker tests record the lowest and highest values over many frames and compare them with the
 * configured bounds. They also check that the gameplay random generator is left where it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/view/FollowTagged.h"
#include "game/view/GlowScript.h"
#include "game/view/PointLightScript.h"
#include "tests/support/PrefabWorld.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// Counts every sound started, one-shots at a point included, and which clips they were.
class CountingBackend : public NullAudioBackend {
public:
    int starts = 0;
    std::map<std::string, int> byClip;
    int Start(const AudioClipPtr& clip, float gain, float pan, bool loop, float pitch) override {
        ++starts;
        // A null clip still counts as a start but has no name to be filed under.
        if (clip) ++byClip[clip->name()];
        return NullAudioBackend::Start(clip, gain, pan, loop, pitch);
    }
};

// Only sounds started after this call are counted. The reference is taken before ownership moves
// to the audio module, and holds for as long as the module keeps this backend.
CountingBackend& CountSounds(Engine& e) {
    auto backend = std::make_unique<CountingBackend>();
    CountingBackend& sounds = *backend;
    e.GetModule<Audio>()->SetBackend(std::move(backend));
    return sounds;
}

// A looping state of four frames at 8 fps (0.5 s a pass) that sounds the chime at mid-pass.
std::string ChimeAtMidPass(float modulus) {
    // `t` is a fraction of a pass, so 0.5 sounds the chime 0.25 s after each pass begins.
    return R"({"clips": {"a": {"frames": ["k/a0", "k/a1", "k/a2", "k/a3"], "frameRate": 8, "loop": true}},
      "states": [{"name": "A", "clip": "a", "scripts": [
        {"type": "PlayAudioClip", "fields": {"t": 0.5, "modulus": )" +
           std::to_string(modulus) + R"(, "clip": "chime"}}]}]})";
}

}  // namespace

TEST(PlayAudioClip, SoundsOncePerPassWithAModulusAndOnlyInTheFirstPassWithout) {
    const struct {
        float modulus;
        int afterThreePasses, afterReentry;
    } cases[] = {{1, 3, 5}, {0, 1, 2}};
    // With a modulus of 1, three passes give 3 chimes and two more make 5. With 0, only the first
    // pass after each entry chimes: 1, then 2.
    for (const auto& c : cases) {
        auto e = MakeTestEngine();
        CountingBackend& sounds = CountSounds(*e);
        GameObject& go = e->activeScene().CreateGameObject("Fire");
        go.AddComponent<SpriteRenderer>();
        Animator& animator = go.AddComponent<Animator>();
        animator.SetController(AnimatorController::Parse(*e, "Test", nlohmann::json::parse(ChimeAtMidPass(c.modulus)), "anim/Test.json"));

        e->RunFrames(12, FRAME);  // 0.2 s: before the middle of the first pass
        EXPECT_EQ(sounds.starts, 0) << c.modulus;
        // 12 + 78 = 90 frames, with the middles of the passes at 0.25, 0.75 and 1.25 s. Checking
        // at 1.5 s is far enough from any of them not to depend on a single frame.
        e->RunFrames(78, FRAME);  // 1.5 s: three passes
        EXPECT_EQ(sounds.starts, c.afterThreePasses) << c.modulus;
        animator.Play("A", -1, 0);  // entered again from its start
        e->RunFrames(60, FRAME);    // two more passes
        EXPECT_EQ(sounds.starts, c.afterReentry) << c.modulus;
        EXPECT_EQ(e->log.WarningCount(), 0);
    }
}

TEST(FireControllers, FiresLitInTheSameFrameStartAtDifferentPhases) {
    const struct {
        const char* prefab;
        const char* state;
    } cases[] = {{"Torch", "Torch_fire"}, {"Brazier", "Torch_fire"}, {"Candle", "Candle_fire"}, {"CandleCluster", "Candle_fire"}};
    for (const auto& c : cases) {
        auto e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
        Animator* a = e->Instantiate(e->assets.Prefab(c.prefab), {0, 0, 0}, Quaternion::identity()).GetComponent<Animator>();
        Animator* b = e->Instantiate(e->assets.Prefab(c.prefab), {3, 0, 0}, Quaternion::identity()).GetComponent<Animator>();
        ASSERT_TRUE(a && b) << c.prefab;
        // A single frame starts both animators, so a difference between them can only come from
        // their starting phases and not from their age.
        e->Frame(FRAME);
        const AnimatorStateInfo sa = a->GetCurrentAnimatorStateInfo(0), sb = b->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(sa.IsName(c.state) && sb.IsName(c.state)) << c.prefab << ": " << sa.name;
        EXPECT_TRUE(sa.loop) << c.prefab;
        // Normalized time counts in passes, so the two must be more than a thousandth of a pass
        // apart.
        EXPECT_GT(std::abs(sa.normalizedTime - sb.normalizedTime), 1e-3f) << c.prefab;
        EXPECT_EQ(e->log.WarningCount(), 0) << c.prefab;
    }
}

TEST(Flickers, StayWithinTheirBoundsReachAcrossThemAndLeaveTheGameplayRollsAlone) {
    auto e = MakeTestEngine();
    GameObject& ember = e->activeScene().CreateGameObject("Ember");
    SpriteRenderer& sprite = ember.AddComponent<SpriteRenderer>();
    sprite.materialColor = {0.9f, 0.4f, 0.2f, 1};
    GlowScript& glow = ember.AddComponent<GlowScript>();
    glow.minColorA = 0.3f;
    glow.maxColA = 0.8f;
    GameObject& fire = e->activeScene().CreateGameObject("Fire");
    Light2D& light = fire.AddComponent<Light2D>();
    fire.AddComponent<PointLightScript>();  // its own bounds: 0.2 to 0.5
    GameObject& steady = e->activeScene().CreateGameObject("Steady");
    Light2D& steadyLight = steady.AddComponent<Light2D>();
    PointLightScript& pinned = steady.AddComponent<PointLightScript>();
    // A range of zero width must give exactly its one value in every frame.
    pinned.minIntensity = pinned.maxIntensity = 0.7f;

    // Rolls on a copy, which shows the gameplay generator's next value without using it up. The
    // real draw at the end matches it only if nothing else drew during the 300 frames.
    const float rollBefore = Random(e->random).Range(0.0f, 1.0f);
    // The lows start at 1 and the highs at 0, outside both ranges, so the first frame replaces
    // them.
    float lowA = 1, highA = 0, lowI = 1, highI = 0;
    for (int i = 0; i < 300; ++i) {
        e->Frame(FRAME);
        lowA = std::min(lowA, sprite.materialColor.a), highA = std::max(highA, sprite.materialColor.a);
        lowI = std::min(lowI, light.intensity), highI = std::max(highI, light.intensity);
        ASSERT_FLOAT_EQ(steadyLight.intensity, 0.7f);
    }
    EXPECT_GE(lowA, 0.3f);
    EXPECT_LE(highA, 0.8f);
    // The range is 0.5 wide, and 300 random frames must cover more than 0.4 of it. The light's
    // range is 0.3, with 0.25 asked for.
    EXPECT_GT(highA - lowA, 0.4f) << "it flickers across its range, not around one value";
    EXPECT_GE(lowI, 0.2f);
    EXPECT_LE(highI, 0.5f);
    EXPECT_GT(highI - lowI, 0.25f);
    // Only alpha may flicker; the colour that was set has to survive.
    EXPECT_FLOAT_EQ(sprite.materialColor.r, 0.9f);
    EXPECT_FLOAT_EQ(sprite.materialColor.b, 0.2f);
    EXPECT_FLOAT_EQ(e->random.Range(0.0f, 1.0f), rollBefore) << "a flicker drew from the gameplay generator";
}

TEST(FollowTagged, TheGlowFindsThePlayerWhenItAppearsAndKeepsOnIt) {
    auto e = MakeTestEngine();
    GameObject& glow = e->activeScene().CreateGameObject("PlayerGlow");
    glow.transform().SetPosition({-5, -5, 0});
    glow.AddComponent<FollowTagged>().offset = {0, 0.5f, 0};
    e->Frame(FRAME);
    EXPECT_FLOAT_EQ(glow.transform().position().x, -5) << "no player yet: it stays put";

    GameObject& player = e->activeScene().CreateGameObject("Hero");
    player.tag = "Player";
    player.transform().SetPosition({2, 1, 0});
    // The follower gets a frame to find the new player. The move after it then shows that it keeps
    // following and did not just jump there once.
    e->Frame(FRAME);
    player.transform().SetPosition({7, 3, 0});
    e->Frame(FRAME);
    EXPECT_FLOAT_EQ(glow.transform().position().x, 7);
    // The player's y of 3 plus the offset of 0.5.
    EXPECT_FLOAT_EQ(glow.transform().position().y, 3.5f);
}

TEST(PlayAudioClip, TheKnightStepsTwiceARunCycleAndTheTorchCracklesNowAndThen) {
    testing_support::PrefabWorld w;
    w.Place("Torch", {2, 1.5f});
    CountingBackend& sounds = CountSounds(*w.e);
    w.Advance(1);
    // Looking up a clip that never sounded adds it to the map with a count of 0, so no check for
    // its presence is needed.
    EXPECT_EQ(sounds.byClip["footstep"], 0) << "standing still";
    w.Press(Platformer::Controls::RIGHT);
    w.Advance(2);  // about four half-second run cycles
    w.Release(Platformer::Controls::RIGHT);
    // Four cycles of two steps make about 8. The range leaves room for the part cycles when the
    // run starts and stops.
    EXPECT_GE(sounds.byClip["footstep"], 6);
    EXPECT_LE(sounds.byClip["footstep"], 9);
    // The torch has burned for 3 s in all, standing time included, and 3 / 1.2 = 2.5, so its
    // starting phase decides between 2 and 3.
    EXPECT_GE(sounds.byClip["torch_crackle"], 2) << "once every 1.2 s";
    EXPECT_LE(sounds.byClip["torch_crackle"], 3);
}
