// DamageAbleObjects: a prop that breaks after a few sword strikes, or a chest that opens; either
// then drops the loot of the LootBoxSystem beside it. A strike that does not finish it shakes it
// briefly and shows the hit effect.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class DamageAbleObjects : public engine::Behaviour {
public:
    /// Strikes left; each strike takes one, whatever the player's damage.
    int health = 3;
    engine::Ref<engine::Animator> anim;
    /// Loot is due: set when it breaks or opens, cleared once dropped.
    bool isLooted = false;
    bool isShaking = false;
    /// How far a shake moves it, in world units.
    float shakeAmount = 0.1f;
    engine::Ref<engine::AudioSource> _audio;
    engine::Vector2 startPos;
    engine::Ref<engine::GameObject> _hitEffect;
    /// Opens instead of breaking, and stays in the level.
    bool chest = false;

    static void Describe(engine::TypeBuilder<DamageAbleObjects>& t);

    void Start() override;
    void Update() override;

    /// One strike of the player's weapon.
    void TakeDamage();
    /// The hit effect once, near the object, gone 0.3 s later.
    void PlayOnImpact();

private:
    void ShakeObject();
    void ResetShake();
    void DestroyObject();

    // Broken or opened: a call after the collider went off must not drop the loot again.
    bool finished = false;
};
