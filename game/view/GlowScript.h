// GlowScript: flickers a sprite's opacity every frame between two bounds (embers, crystals, runes).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class GlowScript : public engine::Behaviour {
public:
    float minColorA = 0.5f;
    float maxColA = 1;

    static void Describe(engine::TypeBuilder<GlowScript>& t);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
