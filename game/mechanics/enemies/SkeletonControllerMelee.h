// SkeletonControllerMelee: the foot soldier. It patrols its segment; a player close by, at about its
// height and not more than attackRange beyond the segment's ends, makes it turn and run at double
// speed, and within reach it stops and swings. A landed swing bursts the level's hit effect at the
// player; each hit it takes shows as a floating number.
#pragma once

#include "game/mechanics/enemies/SkeletonControllerPatrol.h"

namespace Platformer::Mechanics {

class SkeletonControllerMelee : public SkeletonControllerPatrol {
public:
    using WalkSide = SkeletonControllerPatrol::WalkSide;

    /// The level's enemy hit effect, taken from the shared enemy model on the first frame.
    engine::Ref<engine::GameObject> hitEffect;
    /// This very enemy: its hurthAudio is the hurt sound.
    engine::Ref<SkeletonController> skeletonController;
    float speedModifier = 1;
    float runModifier = 2;
    float walkModifier = 1;

    void Start() override;

    /// Bursts the hit effect at the player.
    void PlayOnHit(const PlayerController& player);

protected:
    float PathMargin() const override { return attackRange; }
    float SpeedModifier() const override { return speedModifier; }
    void Noticed(bool noticed) override;
    void SwingLanded(PlayerController& player) override { PlayOnHit(player); }
    void PlayHurtSound() override;
    void ShowDamage(int damage, bool crit) override { ShowFlTextDamage(damage, crit); }

private:
    bool hasChasing = false;
};

}  // namespace Platformer::Mechanics
