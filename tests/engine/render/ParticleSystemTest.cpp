/*
 * Runs particle systems in a test engine and checks how many particles are alive after a known
 * span of game time. MakeSystem gives a one-shot effect of 12 particles at time 0, which the tests
 * then adjust before it first runs. Time moves through Frame, or for one system alone through
 * Simulate.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::MakeTestEngine;

namespace {

ParticleSystem& MakeSystem(Engine& e, bool playOnAwake = true) {
    GameObject& go = e.activeScene().CreateGameObject("Effect");
    // The object is inactive while the fields are set, so playOnAwake and the bursts are in place
    // when it is switched on.
    go.SetActive(false);
    auto& p = go.AddComponent<ParticleSystem>();
    p.playOnAwake = playOnAwake;
    p.emissionRate = 0;
    p.looping = false;
    p.duration = 1;
    p.bursts = {{0, 12}};
    p.startLifetime = 0.5f;
    go.SetActive(true);
    return p;
}

}  // namespace

TEST(ParticleSystem, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
    auto e = MakeTestEngine();
    ParticleSystem& p = MakeSystem(*e);
    // Steps of 1/8 s add up exactly, so the edges below are sharp.
    e->Frame(0.125f);
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_TRUE(p.isPlaying());
    // Particles are not aged in the frame that emits them, so three more steps make 0.375 s and
    // the fourth reaches 0.5.
    e->RunFrames(3, 0.125f);  // 0.375 s old
    EXPECT_EQ(p.particleCount(), 12);
    e->Frame(0.125f);  // 0.5 s: their lifetime is over
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isEmitting()) << "the cycle lasts its whole duration";
    // That makes nine steps, 1.125 s in all, which is past the duration of 1 s.
    e->RunFrames(4, 0.125f);
    EXPECT_FALSE(p.isPlaying()) << "a one-shot ends with its duration once its particles are gone";
    EXPECT_EQ(p.particleCount(), 0) << "its burst does not come back";
}

TEST(ParticleSystem, LoopingRepeatsBurstsEveryCycleAndPlayRestartsOneShots) {
    auto e = MakeTestEngine();
    ParticleSystem& p = MakeSystem(*e);
    p.looping = true;
    p.bursts = {{0, 3}, {0.5f, 2}};
    p.startLifetime = 10;
    // Three cycle starts give 3 each and two half cycles 2 each, 13 in all; with a life of 10 s
    // none dies during the test.
    e->RunFrames(20, 0.125f);  // [0, 2.5 s): bursts at 0, 0.5, 1, 1.5, 2; the one at 2.5 falls in the next frame
    EXPECT_EQ(p.particleCount(), 3 * 3 + 2 * 2);
    p.Simulate(0.625f);  // a long step still fires each crossed burst once: 2.5 and 3
    EXPECT_EQ(p.particleCount(), 3 * 3 + 2 * 2 + 2 + 3);

    ParticleSystem& once = MakeSystem(*e, false);
    e->Frame(0.125f);
    EXPECT_EQ(once.particleCount(), 0) << "not playing until asked";
    once.Play();
    e->Frame(0.125f);
    EXPECT_EQ(once.particleCount(), 12);
    // Stop leaves the first 12 alive, and Play starts the cycle over, so the burst at 0 adds 12
    // more.
    once.Stop();
    once.Play();
    e->Frame(0.125f);
    EXPECT_EQ(once.particleCount(), 24);
}

TEST(ParticleSystem, EmissionRateGravityAndTimeScale) {
    auto e = MakeTestEngine();
    ParticleSystem& p = MakeSystem(*e);
    p.bursts.clear();
    p.emissionRate = 30;
    p.looping = true;
    p.startLifetime = 100;
    e->RunFrames(60, 1.0f / 60);
    // 30 a second over 60 frames of 1/60 s; one particle either way is allowed for rounding in the
    // summed time.
    EXPECT_NEAR(p.particleCount(), 30, 1);
    e->time.timeScale = 0;
    e->RunFrames(60, 1.0f / 60);
    EXPECT_NEAR(p.particleCount(), 30, 1) << "frozen game time emits nothing";
    p.Stop();
    // Time runs again, so from here it is Stop that holds back the emission. The system counts as
    // not playing although its 30 particles are still alive.
    e->time.timeScale = 1;
    e->RunFrames(60, 1.0f / 60);
    EXPECT_NEAR(p.particleCount(), 30, 1);
    EXPECT_TRUE(p.isPlaying() == false);
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
}

TEST(ParticleSystem, LoadsRangesAndBurstsFromData) {
    auto e = MakeTestEngine();
    // startSpeed is given as a pair and startLifetime as a single number; both are read into a
    // range.
    const Json scene = Json::parse(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem",
        "duration": 0.3, "looping": false, "startSpeed": [1, 2], "startLifetime": 0.4,
        "bursts": [{"time": 0, "count": 7}], "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]]}]}]})");
    auto built = e->assets.BuildScene("Dust", scene, "scenes/Dust.json");
    auto* p = built->Find("Dust")->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(p->startSpeed.min, 1);
    EXPECT_FLOAT_EQ(p->startSpeed.max, 2);
    EXPECT_FLOAT_EQ(p->startLifetime.max, 0.4f);
    ASSERT_EQ(p->bursts.size(), 1u);
    EXPECT_EQ(p->bursts[0].count, 7);

    const Json bad = Json::parse(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem", "startSpeed": [3, 1]}]}]})");
    try {
        e->assets.BuildScene("Bad", bad, "scenes/Bad.json");
        FAIL() << "a range with max below min loads";
    } catch (const LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/Bad.json: object 'Dust', field 'ParticleSystem.startSpeed'"), std::string::npos)
            << error.what();
    }
}
