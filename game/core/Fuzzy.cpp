/*
 * Turns the distance from a threshold into a chance by comparing it with one uniform draw;
 * ValueNear alone draws nothing.
 */
#include "game/core/Fuzzy.h"

#include <cmath>

#include "game/core/Simulation.h"

namespace Platformer::Core {

bool Fuzzy::ValueLessThan(float value, float test, float fuzz) {
    float delta = value - test;
    // With test 10 and fuzz 0.1, a value of 10.4 gives 0.4 / 1, so about 60% of draws pass; from
    // 11 up none do.
    return delta < 0 || Simulation::RandomValue() > delta / (test * fuzz);
}

bool Fuzzy::ValueGreaterThan(float value, float test, float fuzz) {
    float delta = value - test;
    return delta >= 0 || Simulation::RandomValue() > -delta / (test * fuzz);
}

bool Fuzzy::ValueNear(float value, float test, float fuzz) { return std::fabs(1 - value / test) < fuzz; }

float Fuzzy::Value(float value, float fuzz) {
    float u = Simulation::RandomValue() * 2 * fuzz - fuzz;
    return value + value * u;
}

}  // namespace Platformer::Core
