/*
 * Swings an object's local position, rotation and scale along sine waves around the pose it had in
 * Start. Each of the three has its own clock, amount and switch, while power scales them all.
 */
#include "game/view/Jiggler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

void Jiggler::Describe(engine::TypeBuilder<Jiggler>& t) {
    t.Field("power", &Jiggler::power)
        .Field("jigPosition", &Jiggler::jigPosition)
        .Field("positionJigAmount", &Jiggler::positionJigAmount)
        .Field("positionFrequency", &Jiggler::positionFrequency)
        .Field("jigRotation", &Jiggler::jigRotation)
        .Field("rotationJigAmount", &Jiggler::rotationJigAmount)
        .Field("rotationFrequency", &Jiggler::rotationFrequency)
        .Field("jigScale", &Jiggler::jigScale)
        .Field("scaleJigAmount", &Jiggler::scaleJigAmount)
        .Field("scaleFrequency", &Jiggler::scaleFrequency);
}

void Jiggler::Start() {
    basePosition = transform().localPosition;
    baseRotation = transform().localRotation;
    baseScale = transform().localScale;
}

void Jiggler::Update() {
    const float dt = time().deltaTime();
    // Frequencies are in radians per second: about 6.28 gives one full swing a second. Summing the
    // steps keeps the wave continuous if a frequency changes during play.
    positionTime += dt * positionFrequency;
    rotationTime += dt * rotationFrequency;
    scaleTime += dt * scaleFrequency;
    engine::Transform& t = transform();
    // Computed from the base pose each frame, so errors do not build up, but a local position set
    // by other code is overwritten while this is on.
    if (jigPosition) t.localPosition = basePosition + positionJigAmount * (std::sin(positionTime) * power);
    if (jigRotation) t.localRotation = baseRotation * engine::Quaternion::Euler(rotationJigAmount * (std::sin(rotationTime) * power));
    // With a base of 1, an amount of 0.1 and a power of 1, the scale runs between 0.9 and 1.1.
    if (jigScale) t.localScale = baseScale + scaleJigAmount * (std::sin(scaleTime) * power);
}
