// Test input that arrives the way a device's does: during the next frame's input poll, so presses
// are seen as that frame's edges.
#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/Engine.h"

namespace testing_support {

class InputFeed : public engine::EngineModule {
public:
    explicit InputFeed(engine::Input& input) : input(input) {}
    void PollInput() override {
        for (auto& f : queued) f(input);
        queued.clear();
    }
    void Press(engine::Control c) { queued.push_back([c](engine::Input& in) { in.Press(c); }); }
    void Release(engine::Control c) { queued.push_back([c](engine::Input& in) { in.Release(c); }); }

    std::vector<std::function<void(engine::Input&)>> queued;

private:
    engine::Input& input;
};

}  // namespace testing_support
