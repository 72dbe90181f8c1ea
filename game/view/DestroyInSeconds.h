// DestroyInSeconds: removes its own object a fixed time after it first runs (spent effects, one-off
// sounds and the like clean up after themselves).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class DestroyInSeconds : public engine::Behaviour {
public:
    float secondToDestroy = 1;

    static void Describe(engine::TypeBuilder<DestroyInSeconds>& t);

    void Start() override;
};
