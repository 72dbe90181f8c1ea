// Random play for long headless runs: a seeded generator presses and releases the game's controls
// the way a restless player would — mostly running right, jumping, striking, now and then a
// fireball or a drop through a platform. The same seed gives the same presses.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/EngineModule.h"
#include "engine/input/Input.h"

namespace app {

class RandomInputPlayer : public engine::EngineModule {
public:
    static constexpr int SOURCE = 8;  // the input source bit random play holds controls with

    RandomInputPlayer(engine::Input& input, std::uint32_t seed);
    void PollInput() override;

private:
    struct Held {
        engine::Control control;
        int framesLeft = 0;  // 0: released
    };
    void Hold(Held& held, int frames);

    engine::Input& input;
    std::mt19937 random;
    // Walking: one direction (or none) for a while, then another.
    Held left, right;
    int walkFramesLeft = 0;
    // Buttons: a press held for a few frames.
    std::array<Held, 4> buttons;
};

}  // namespace app
