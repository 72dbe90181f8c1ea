#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using Platformer::Mechanics::SkeletonControllerMelee;

// The attack animation's swing event plays the weapon clip once on the enemy's own source; an enemy
// without one stays quiet instead of warning at every swing.
TEST(SkeletonController, TheSwingSoundPlaysOnceOnTheEnemysSource) {
    auto e = testing_support::MakeTestEngine();
    auto& backend = dynamic_cast<NullAudioBackend&>(e->GetModule<Audio>()->backend());
    GameObject& go = e->activeScene().CreateGameObject("Skeleton");
    go.AddComponent<AudioSource>();
    auto& skeleton = go.AddComponent<SkeletonControllerMelee>();
    e->Frame(testing_support::FRAME);

    skeleton.PlaySwingAudio();
    EXPECT_TRUE(backend.Voices().empty());
    skeleton.weaponAudio = AudioClip::FromBytes("swing", testing_support::SineWav(0.3f));
    skeleton.PlaySwingAudio();
    EXPECT_EQ(backend.Voices().size(), 1u);
    EXPECT_EQ(e->log.WarningCount(), 0);
}
