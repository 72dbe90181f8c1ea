#include "game/ui/PauseHandler.h"

#include "engine/runtime/Engine.h"
#include "game/mechanics/GameController.h"
#include "game/progress/SceneController.h"
#include "game/GameControls.h"

void PauseHandler::OnPointerUp(const engine::PointerEventData&) { LeaveLevel(); }

void PauseHandler::Update() {
    if (engine().input.GetUp(Platformer::Controls::MENU)) LeaveLevel();
}

void PauseHandler::LeaveLevel() {
    auto* controller = Platformer::Mechanics::GameController::Instance.get();
    if (controller && controller->sceneController) controller->sceneController->StartMainMenuScene();
}
