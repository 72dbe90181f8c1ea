/*
 * Start takes the follow camera from the level's model and remembers its offset; ShakeCamera
 * displaces that offset and starts ResetShake, which waits and restores it. Without a camera, or
 * with the jolt option off, a call does nothing.
 */
#include "game/view/CMVcamController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/FollowCamera.h"
#include "engine/runtime/Engine.h"
#include "game/core/Simulation.h"
#include "game/model/PlatformerModel.h"
#include "game/options/OptionsModule.h"

void CMVcamController::Describe(engine::TypeBuilder<CMVcamController>& t) { t.Method("ShakeCamera", &CMVcamController::ShakeCamera); }

void CMVcamController::Start() {
    _cam = Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>()->virtualCamera;
    if (!_cam) {
        log().Warning("camera jolt on '" + gameObject().name() + "': the level has no follow camera to move");
        return;
    }
    _offset = _startPos = _cam->followOffset;
}

void CMVcamController::ShakeCamera(bool /*shaking*/) {
    // Every jolt in the game is bound to this call, so a switch that turns them off belongs here.
    if (!_cam || !Platformer::Options::OptionsModule::ScreenJoltOn(engine())) return;
    const engine::Vector3 r = cosmeticRandom().insideUnitSphere();
    // Measured from the resting offset, not the current one, so overlapping jolts do not add up.
    // With a resting x of 1 and r.x of -0.5, x becomes 0.85. The depth stays as it was at the
    // start.
    _cam->followOffset = {_startPos.x + 0.3f * r.x, _startPos.y + 0.3f * r.y, _offset.z};
    StartRoutine(ResetShake());
}

engine::Routine CMVcamController::ResetShake() {
    co_await engine::WaitForSeconds{0.3f};
    // Checked again because the camera may have been destroyed during the wait.
    if (_cam) _cam->followOffset = {_startPos.x, _startPos.y, _offset.z};
}
