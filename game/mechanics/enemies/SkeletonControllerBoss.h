// SkeletonControllerBoss: the skeleton king guarding the level's exit. A melee skeleton with a
// longer sight (8) and reach, more health and harder blows. It closes in to attackRange - 1 and
// then swings one of two attacks at random, keeping its facing until the attack ends; the blow
// lands at the attack animation's AttackHit if the player is still within attackRange, so backing
// off during the wind-up can dodge it. Its death opens the scene's door tagged "Door" at once.
#pragma once

#include <vector>

#include "game/core/TaggedCall.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"

namespace Platformer::Mechanics {

class SkeletonControllerBoss : public SkeletonControllerMelee {
public:
    using WalkSide = SkeletonControllerPatrol::WalkSide;

    /// The attack chosen for the current swing, 1 or 2; the animator's "attackType" follows it.
    int attackType = 1;
    /// Its battle cry, once, when it first notices the player; none when empty.
    engine::AudioClipPtr roarAudio;
    /// Run at each blow's impact, landed or not (the level camera's jolt).
    std::vector<Core::TaggedCall> onAttackHit;

    SkeletonControllerBoss();

    static void Describe(engine::TypeBuilder<SkeletonControllerBoss>& t);

    void TakeDamage(int damage, bool crit) override;
    /// Called by each attack animation at the moment of impact.
    void AttackHit();
    /// Called by each attack animation at its end; the blow was resolved at AttackHit.
    void AttackFinished() override;

protected:
    float NoticeDistance() const override { return 8.0f; }
    float SwingDistance() const override { return attackRange - 1.0f; }
    bool TurnsWhileAttacking() const override { return false; }
    void AttackStarts() override;
    void Noticed(bool noticed) override;

private:
    /// Opens the level's door.
    void DelayedEnd();

    bool roared = false;
};

}  // namespace Platformer::Mechanics
