#include "app/common/RandomInput.h"

#include "game/GameControls.h"

namespace app {

namespace {

namespace C = Platformer::Controls;

// Per frame: the chance a released button is pressed, and how long it stays held.
struct ButtonHabit {
    double chance;
    int minFrames, maxFrames;
};
constexpr ButtonHabit HABITS[] = {
    {1.0 / 45, 4, 24},   // jump: short hops and full jumps
    {1.0 / 30, 2, 6},    // attack
    {1.0 / 150, 2, 6},   // cast
    {1.0 / 400, 8, 30},  // drop
};

}  // namespace

RandomInputPlayer::RandomInputPlayer(engine::Input& input, std::uint32_t seed)
    : input(input), random(seed), left{C::LEFT}, right{C::RIGHT},
      buttons{Held{C::JUMP}, Held{C::ATTACK}, Held{C::CAST}, Held{C::DROP}} {}

void RandomInputPlayer::Hold(Held& held, int frames) {
    if (frames > 0 && held.framesLeft == 0) input.Press(held.control, SOURCE);
    if (frames == 0 && held.framesLeft > 0) input.Release(held.control, SOURCE);
    held.framesLeft = frames;
}

void RandomInputPlayer::PollInput() {
    if (walkFramesLeft-- <= 0) {
        walkFramesLeft = std::uniform_int_distribution<int>(20, 180)(random);
        const int way = std::uniform_int_distribution<int>(0, 9)(random);  // right 6 in 10, left 3, stand 1
        Hold(right, way < 6 ? walkFramesLeft + 1 : 0);
        Hold(left, way >= 6 && way < 9 ? walkFramesLeft + 1 : 0);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        Held& held = buttons[i];
        if (held.framesLeft > 0) {
            Hold(held, held.framesLeft - 1);
        } else if (std::bernoulli_distribution(HABITS[i].chance)(random)) {
            Hold(held, std::uniform_int_distribution<int>(HABITS[i].minFrames, HABITS[i].maxFrames)(random));
        }
    }
}

}  // namespace app
