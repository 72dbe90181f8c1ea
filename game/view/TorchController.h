// TorchController: starts a torch's looping "Torch_fire" animation at a random phase on its first frame, so
// neighbouring flames do not flicker in step.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

class TorchController : public engine::Behaviour {
public:
    static constexpr const char* FIRE_STATE = "Torch_fire";

    static void Describe(engine::TypeBuilder<TorchController>& t);

    void Start() override;

private:
    engine::Ref<engine::Animator> animator;
};
