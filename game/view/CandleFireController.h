// CandleFireController: starts a candle's looping "Candle_fire" animation at a random phase on its first frame.
#pragma once

#include "game/view/FireAtRandomPhase.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class CandleFireController : public FireAtRandomPhase {
public:
    static constexpr const char* FIRE_STATE = "Candle_fire";

    CandleFireController() : FireAtRandomPhase(FIRE_STATE) {}
    static void Describe(engine::TypeBuilder<CandleFireController>& t);
};
