// Projectille: every missile: the player's fireball, the archer's arrow and the mage's fireball.
// It flies straight along x, and each frame looks around itself for a target of the other side
// (hurt once) or the level's geometry (stops it); then it bursts and is gone half a second later.
// Untouched, it bursts by itself when its lifetime runs out.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class Projectille : public engine::Behaviour {
public:
    std::string type;
    float movementSpeed = 5;
    float lifetime = 2;
    /// Flies left when set; the caster sets it before the first frame.
    bool flipped = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float attackRange = 0.5f;
    /// The player's missile hurts enemies by a random amount; an enemy's hurts the player by a fixed one.
    bool castByPlayer = false;
    int enemyDamage = 10;
    int playerMinDamage = 60;
    int playerMaxDamage = 80;
    engine::LayerMask enemyLayer;
    engine::LayerMask playerLayer;
    engine::LayerMask levelLayer;
    engine::Ref<engine::Animator> animator;
    bool canDealDamage = true;
    bool isMoving = true;
    /// A part with a particle system played on impact in place of the "explode" animation.
    engine::Ref<engine::GameObject> projectileEffectHit;
    /// Played once where the missile first bursts, stopped or not; it may be left empty.
    engine::AudioClipPtr impactAudio;

    /// Radius of the search for targets and geometry.
    static constexpr float HIT_RADIUS = 0.25f;

    static void Describe(engine::TypeBuilder<Projectille>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DealDamage(engine::LayerMask layer, int damage);
    void PlayImpact();
    void BeginDestroy();
    engine::Routine ExplodeAndDestroyObject(float delay);
    engine::Routine DestroyObject();

    std::vector<engine::Collider2D*> found;
    bool destroying = false;
    bool impactHeard = false;
};
