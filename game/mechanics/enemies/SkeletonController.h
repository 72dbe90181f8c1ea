// SkeletonController: what every enemy the player's sword or fireball can hurt has in common: its
// clips, its box, its damage-number templates, the one damage operation the rest of the game calls,
// and the shared steps of dying, swinging and showing the damage dealt.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"

namespace engine {
class Animator;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {

class SkeletonController : public engine::Behaviour {
public:
    engine::AudioClipPtr hurthAudio;
    engine::AudioClipPtr weaponAudio;
    engine::AudioClipPtr deathAudio;
    /// The enemy's box; the stomp test compares the player's centre with its top.
    engine::Bounds bounds;
    engine::Ref<engine::GameObject> damageFloatingText;
    engine::Ref<engine::GameObject> damageCriticalFloatingText;

    static void Describe(engine::TypeBuilder<SkeletonController>& t);

    /// The only way the game hurts an enemy: the player's strike (which may be critical) and the
    /// player's fireball (never critical).
    virtual void TakeDamage(int damage, bool crit) = 0;

    /// Drops the loot at once, plays the dying animation and sound, and removes the enemy 2 s later.
    engine::Routine AnimateAndDie(engine::Ref<engine::Animator> animator, engine::Ref<engine::AudioSource> _audio);
    /// The swing sound, called by the attack animation.
    void PlaySwingAudio();
    /// The damage number above the enemy, from the critical template for critical hits.
    void ShowFlTextDamage(int damage, bool isCritical);
};

}  // namespace Platformer::Mechanics
