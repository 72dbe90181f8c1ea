#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDelta) {
    realDelta = std::clamp(realDelta, 0.0f, maximumDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    deltaTime_ = realDelta * std::max(0.0f, timeScale);
    time_ += deltaTime_;
    fixedAccumulator += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 0.02 s frames from missing a step to float rounding.
    if (fixedDeltaTime <= 0 || fixedAccumulator + 1e-6 < fixedDeltaTime) {
        inFixedStep = false;
        return false;
    }
    fixedAccumulator -= fixedDeltaTime;
    fixedTime_ += fixedDeltaTime;
    inFixedStep = true;
    return true;
}

}  // namespace engine
