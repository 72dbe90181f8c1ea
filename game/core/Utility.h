// Utility: runs an action once after a delay of game time, as a routine owned by a behaviour, so the
// action never runs once that behaviour's object is gone.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

class Utility {
public:
    static void Invoke(engine::Behaviour& behaviour, std::function<void()> action, float delay);

private:
    static engine::Routine InvokeRoutine(std::function<void()> action, float delay);
};
