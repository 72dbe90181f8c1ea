// CMVcamController: gives the level's follow camera a short jolt (a heavy hit, a slam). The follow
// offset jumps by up to 0.3 units in x and y, and 0.3 s later it is back at rest. Only the view moves.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class FollowCamera;
template <class T>
class TypeBuilder;
}  // namespace engine

class CMVcamController : public engine::Behaviour {
public:
    engine::Ref<engine::FollowCamera> _cam;
    /// The follow offset at rest, taken on the first frame.
    engine::Vector3 _startPos;
    engine::Vector3 _offset;

    static void Describe(engine::TypeBuilder<CMVcamController>& t);

    void Start() override;
    /// One jolt; the argument is ignored (bindings pass one).
    void ShakeCamera(bool shaking);

private:
    /// Overlapping jolts each start one; the first to finish puts the camera back at rest.
    engine::Routine ResetShake();
};
