// The one seedable random generator, with the ranges gameplay uses.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator(seed) {}
    void Seed(std::uint32_t seed) { generator.seed(seed); }

    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float value() { return Range(0.0f, 1.0f); }
    /// A point inside (or on) the unit circle.
    Vector2 insideUnitCircle();
    /// A point inside (or on) the unit sphere.
    Vector3 insideUnitSphere();

private:
    std::mt19937 generator;
};

}  // namespace engine
