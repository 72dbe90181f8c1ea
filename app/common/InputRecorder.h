// Writes what the devices did each frame as an input script (app/common/InputScript.h), with the
// frame's time, so frostbound-sim --input plays the run back to the same end. Added after the input
// devices, it reads the controls, mouse buttons and pointers once they have been polled.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
}

namespace app {

class InputRecorder : public engine::EngineModule {
public:
    /// Starts the script with its seed and the saved progress as it is now; `out` must outlive the recorder.
    InputRecorder(engine::Engine& engine, std::ostream& out, std::uint32_t seed);
    void PollInput() override;
    /// The coming frame runs at the runner's default time (frostbound-sim's --dt): its dt line is left
    /// out, so the replay counts it the way the run did.
    void SkipNextFrameTime() { skipTime = true; }

    /// The seconds of every frame so far, summed as the player sums them (the run's clock).
    double elapsed() const { return elapsed_; }

private:
    engine::Engine& engine;
    std::ostream& out;
    double elapsed_ = 0;
    bool skipTime = false;
};

}  // namespace app
