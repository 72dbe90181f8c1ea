#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float realDelta) {
    // A delta that is not a number would poison every sum after it (and the fixed-step loop could
    // never catch up), so such a frame takes no time.
    if (!std::isfinite(realDelta)) realDelta = 0;
    realDelta = std::clamp(realDelta, 0.0f, maximumDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    deltaTime_ = std::isfinite(timeScale) ? realDelta * std::max(0.0f, timeScale) : 0.0f;
    time_ += deltaTime_;
    fixedAccumulator += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 0.02 s frames from missing a step to float rounding; a step length
    // that is not a number runs no steps.
    if (!(fixedDeltaTime > 0) || fixedAccumulator + 1e-6 < fixedDeltaTime) {
        inFixedStep = false;
        return false;
    }
    fixedAccumulator -= fixedDeltaTime;
    fixedTime_ += fixedDeltaTime;
    inFixedStep = true;
    return true;
}

}  // namespace engine
