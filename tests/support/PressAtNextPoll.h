// Test input that arrives the way a device's does: during the next frame's input poll.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace testing_support {

class PressAtNextPoll : public engine::EngineModule {
public:
    explicit PressAtNextPoll(engine::Input& input) : input(input) {}
    void Press(engine::Control c) { pending.push_back([this, c] { input.Press(c, 6); }); }
    void Release(engine::Control c) { pending.push_back([this, c] { input.Release(c, 6); }); }
    void PollInput() override {
        for (auto& apply : pending) apply();
        pending.clear();
    }

private:
    engine::Input& input;
    std::vector<std::function<void()>> pending;
};

}  // namespace testing_support
