// TorchController: starts a torch's looping "Torch_fire" animation at a random phase on its first frame.
#pragma once

#include "game/view/FireAtRandomPhase.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TorchController : public FireAtRandomPhase {
public:
    static constexpr const char* FIRE_STATE = "Torch_fire";

    TorchController() : FireAtRandomPhase(FIRE_STATE) {}
    static void Describe(engine::TypeBuilder<TorchController>& t);
};
