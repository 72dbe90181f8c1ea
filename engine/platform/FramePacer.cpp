#include "engine/platform/FramePacer.h"

#include <cmath>

namespace engine {

FramePacer::FramePacer(double refreshHz) : period(refreshHz > 0 ? 1.0 / refreshHz : 0) {}

float FramePacer::Next(double seconds) {
    if (seconds < 0) seconds = 0;
    if (period <= 0) return static_cast<float>(seconds);
    residual += seconds;
    const double periods = std::round(residual / period);
    double fed = residual;
    // Within a sixth of a period of a whole number of periods: that is what the display showed.
    if (periods >= 1 && std::fabs(residual - periods * period) < period / 6) fed = periods * period;
    residual -= fed;
    return static_cast<float>(fed);
}

}  // namespace engine
