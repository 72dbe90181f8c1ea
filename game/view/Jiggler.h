// Jiggler: wobbles its object's local position, rotation and scale on sine waves around where it
// was placed, so props and pick-ups look alive. Each wobble has its own switch, amount and speed.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Jiggler : public engine::Behaviour {
public:
    float power = 0.1f;
    bool jigPosition = true;
    engine::Vector3 positionJigAmount{0, 0, 0};
    /// Radians of phase per second.
    float positionFrequency = 10;
    float positionTime = 0;
    bool jigRotation = true;
    /// Degrees per axis.
    engine::Vector3 rotationJigAmount{0, 0, 0};
    float rotationFrequency = 10;
    float rotationTime = 0;
    bool jigScale = true;
    engine::Vector3 scaleJigAmount{0.1f, -0.1f, 0.1f};
    float scaleFrequency = 10;
    float scaleTime = 0;
    engine::Vector3 basePosition;
    engine::Quaternion baseRotation;
    engine::Vector3 baseScale;

    static void Describe(engine::TypeBuilder<Jiggler>& t);

    void Start() override;
    void Update() override;
};
