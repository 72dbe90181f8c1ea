// EnemyController: a patrol creature. It walks its AnimationController after a point that runs to
// and fro along its PatrolPath at half its top speed, and reports each contact with the player to
// the event queue, where a stomp hurts the creature and any other touch hurts the player.
#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "game/mechanics/enemies/PatrolPath.h"

namespace engine {
class AudioSource;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace Platformer::Mechanics {

class AnimationController;

class EnemyController : public engine::Behaviour {
public:
    /// Without a path the creature stands still.
    engine::Ref<PatrolPath> path;
    /// Played when the creature dies.
    engine::AudioClipPtr ouch;
    /// Made on the first frame with a path; its speed is fixed from then on.
    std::optional<PatrolPath::Mover> mover;
    engine::Ref<AnimationController> control;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// What a touch from the side or below costs the player.
    int collisionDamage = 10;

    /// How long a dead creature falls before it is removed.
    static constexpr float REMOVE_AFTER_DEATH = 1.5f;

    static void Describe(engine::TypeBuilder<EnemyController>& t);

    /// The box of the creature's collider; a point at the creature without one.
    engine::Bounds Bounds() const;
    /// Death: the collider and the controller go off (so the body drops), the ouch clip and the
    /// death animation play, and the creature (with its path) is removed a little later.
    void Die();
    /// Since Die: contacts no longer count.
    bool IsDead() const { return dead; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

private:
    // A path placed inside the creature is let go at once, or it would walk along with it.
    bool ownsPath = false;
    bool dead = false;
};

}  // namespace Platformer::Mechanics
