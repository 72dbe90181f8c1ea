/*
 * Checks game helpers that work over several frames: an action run after a delay, and volume fades
 * run as routines on a behaviour. Each test starts the helper, steps the engine by fixed frames
 * and compares the outcome with the time passed, and two cases destroy an object halfway to see
 * the pending work end.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioEffects.h"
#include "game/core/Utility.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

TEST(UtilityInvoke, RunsOnceOnTheFirstFrameAfterTheDelay) {
    auto e = MakeTestEngine();
    Behaviour& owner = e->activeScene().CreateGameObject("Owner").AddComponent<Behaviour>();
    int calls = 0;
    float calledAt = -1;
    const float start = e->time.time();
    Utility::Invoke(owner, [&] { ++calls; calledAt = e->time.time(); }, 0.2f);
    e->RunFrames(60, FRAME);
    EXPECT_EQ(calls, 1);
    // The small tolerance absorbs float error from adding up frame times. Together with the next
    // check it allows a window of one frame after the delay.
    EXPECT_GE(calledAt - start, 0.2f - 1e-5f);
    EXPECT_LT(calledAt - start, 0.2f + FRAME);

    Behaviour& doomed = e->activeScene().CreateGameObject("Doomed").AddComponent<Behaviour>();
    Utility::Invoke(doomed, [&] { ++calls; }, 0.2f);
    e->Destroy(doomed.gameObject());
    e->RunFrames(60, FRAME);
    EXPECT_EQ(calls, 1) << "the owner went first, so the action never runs";
}

TEST(AudioFades, FadeInStopsAtMaxVolumeAndFadeOutRestores) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Music");
    Behaviour& runner = go.AddComponent<Behaviour>();
    AudioSource& source = go.AddComponent<AudioSource>();

    source.volume = 0.8f;
    runner.StartRoutine(AudioEffects::FadeIn(source, 10));
    // No frame has run yet, so StartRoutine itself must carry out the routine's first step.
    EXPECT_FLOAT_EQ(source.volume, 0.5f) << "already above the limit: set to it on the first step";

    source.volume = 0;
    runner.StartRoutine(AudioEffects::FadeIn(source, 10));
    e->RunFrames(150, FRAME);  // 2.5 s
    // The volume rises by 1/10 a second, so 2.5 s gives 0.25 and the limit of 0.5 is reached at 5
    // s. The next 160 frames bring the total to about 5.2 s.
    EXPECT_NEAR(source.volume, 0.25f, 0.01f);
    e->RunFrames(160, FRAME);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);

    source.volume = 0.6f;
    source.clip = e->GetModule<Audio>()->Clip("chime");
    // Looping keeps the clip from ending by itself, so a stop can only come from the fade.
    source.loop = true;
    source.Play();
    runner.StartRoutine(AudioEffects::FadeOut(source, 2));
    e->RunFrames(110, FRAME);
    EXPECT_LT(source.volume, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    e->RunFrames(15, FRAME);
    EXPECT_FALSE(source.isPlaying()) << "silent after about 2 s, then stopped";
    EXPECT_FLOAT_EQ(source.volume, 0.6f) << "ready to play again at its old volume";
}

TEST(AudioFades, SourceDestroyedMidFadeEndsTheFade) {
    auto e = MakeTestEngine();
    Behaviour& runner = e->activeScene().CreateGameObject("Runner").AddComponent<Behaviour>();
    // On a different object from the runner, which stays alive, so the fade has to notice the loss
    // of its source. Half a second is far too short for it to have finished normally.
    AudioSource& source = e->activeScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.volume = 0;
    runner.StartRoutine(AudioEffects::FadeIn(source, 10));
    e->Destroy(source.gameObject());
    e->RunFrames(30, FRAME);
    EXPECT_EQ(e->routines.CountFor(runner), 0);
}
