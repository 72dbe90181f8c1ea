// SkeletonControllerStatic: the guard. It patrols, notices, turns and swings like the melee
// skeleton, but never runs, notices the player only inside its segment, shows no hit effect and no
// damage numbers, and its hurt sound is its audio source's own clip. With walkSpeed 0 it stands
// guard in one place and still turns and swings.
#pragma once

#include "game/mechanics/enemies/SkeletonControllerPatrol.h"

namespace Platformer::Mechanics {

class SkeletonControllerStatic : public SkeletonControllerPatrol {
public:
    using WalkSide = SkeletonControllerPatrol::WalkSide;

protected:
    float PathMargin() const override { return 0; }
    void AttackStarts() override;
    void PlayHurtSound() override;
    void Dies() override;
};

}  // namespace Platformer::Mechanics
