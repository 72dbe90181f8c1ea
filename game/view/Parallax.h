// Parallax: a background sprite that follows the camera by a fraction of its motion, so a far
// layer (near 1) creeps past slower than a near one (near 0). Runs on physics steps.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class Parallax : public engine::Behaviour {
public:
    /// The x offset that keeps the sprite where it was placed, taken on the first frame.
    float _startpos = 0;
    /// The camera followed; the object tagged "MainCamera" when left empty.
    engine::Ref<engine::Transform> mainCamera;
    /// Fraction of the camera's motion the sprite follows.
    float relativeMove = 0.3f;
    /// Also follow the camera vertically (the sprite's y becomes camera y × relativeMove).
    bool jumpOffset = false;

    static void Describe(engine::TypeBuilder<Parallax>& t);

    void Start() override;
    void FixedUpdate() override;
};
