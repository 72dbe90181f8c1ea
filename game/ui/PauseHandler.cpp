#include "game/ui/PauseHandler.h"

#include "engine/runtime/Engine.h"
#include "game/mechanics/GameController.h"
#include "game/progress/SceneController.h"

void PauseHandler::OnPointerUp(const engine::PointerEventData&) { LeaveLevel(); }

void PauseHandler::Update() {
    if (engine().input.GetUp(engine::Control::MENU)) LeaveLevel();
}

void PauseHandler::LeaveLevel() {
    auto* controller = Platformer::Mechanics::GameController::Instance.get();
    if (controller && controller->sceneController) controller->sceneController->StartMainMenuScene();
}
