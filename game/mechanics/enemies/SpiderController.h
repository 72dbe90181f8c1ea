// SpiderController: walks its whole patrol segment whatever the player does and hurts on contact;
// it never notices the player, so it never chases or swings. Hits show as floating numbers.
#pragma once

#include "game/mechanics/enemies/SkeletonControllerPatrol.h"

namespace Platformer::Mechanics {

class SpiderController : public SkeletonControllerPatrol {
public:
    using WalkSide = SkeletonControllerPatrol::WalkSide;

    /// Kept like the melee skeleton's; a spider never swings, so it never shows.
    engine::Ref<engine::GameObject> hitEffect;
    /// This very enemy: its hurthAudio is the hurt sound.
    engine::Ref<SkeletonController> skeletonController;
    float speedModifier = 1;
    float runModifier = 2;
    float walkModifier = 1;

    void Start() override;

    void PlayOnHit(const PlayerController& player);

protected:
    float PathMargin() const override { return 0; }
    bool Notices() const override { return false; }
    void SwingLanded(PlayerController& player) override { PlayOnHit(player); }
    void PlayHurtSound() override;
    void ShowDamage(int damage, bool crit) override { ShowFlTextDamage(damage, crit); }
};

}  // namespace Platformer::Mechanics
