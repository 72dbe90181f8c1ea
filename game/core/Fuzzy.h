// Fuzzy: comparisons jittered by chance, so thresholds are not hit exactly the same way each time.
#pragma once

namespace Platformer::Core {

class Fuzzy {
public:
    /// True when value < test; above it, true with a chance that shrinks as value passes test by up to fuzz × test.
    static bool ValueLessThan(float value, float test, float fuzz = 0.1f);
    /// True when value >= test; below it, true with a chance that shrinks as value falls short.
    static bool ValueGreaterThan(float value, float test, float fuzz = 0.1f);
    /// True when value is within the fraction `fuzz` of test.
    static bool ValueNear(float value, float test, float fuzz = 0.1f);
    /// value moved by a random fraction in [-fuzz, fuzz] of itself.
    static float Value(float value, float fuzz = 0.1f);
};

}  // namespace Platformer::Core
