// LayerMask: a set of layers, one bit per layer index, as physics queries take it. Data names the
// layers (["Ground", "Platform"]); code may use it as the plain int it wraps.
#pragma once

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: masks and ints mix freely, as in queries
    constexpr operator int() const { return value; }  // NOLINT
};

}  // namespace engine
