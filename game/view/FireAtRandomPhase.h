// FireAtRandomPhase: starts a looping fire animation state at a random phase on its first frame, so
// neighbouring flames do not flicker in step. The torch and the candle differ only in their state.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}  // namespace engine

class FireAtRandomPhase : public engine::Behaviour {
public:
    void Start() override;

protected:
    explicit FireAtRandomPhase(const char* fireState) : fireState(fireState) {}

private:
    const char* fireState;
    engine::Ref<engine::Animator> animator;
};
