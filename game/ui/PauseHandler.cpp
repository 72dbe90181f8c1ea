/*
 * Two inputs end in LeaveLevel: a pointer release on this object, and the release of the menu key.
 * Update handles the key in two halves: the press records whether an open shop or options screen
 * claimed it, and the release leaves the level only if neither did. The pointer path skips that
 * check.
 */
#include "game/ui/PauseHandler.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/GameController.h"
#include "game/progress/SceneController.h"
#include "game/shop/ShopManager.h"
#include "game/GameControls.h"
#include "game/ui/OptionsMenu.h"

void PauseHandler::OnPointerUp(const engine::PointerEventData&) { LeaveLevel(); }

void PauseHandler::Update() {
    const engine::Input& input = engine().input;
    // The menu key closes an open shop or options screen; that press must not also leave the level on its release.
    if (input.GetDown(Platformer::Controls::MENU)) {
        const auto* shop = engine().FindComponentWithTag<ShopManager>("ShopCanvas");
        const engine::GameObject* optionsObject = engine().Find("Options");
        const auto* options = optionsObject ? optionsObject->GetComponent<OptionsMenu>() : nullptr;
        // Rewritten on each press and kept until the release, by which time the screen may already
        // be closed and could no longer be asked.
        pressedInMenu = (shop && shop->isOpen()) || (options && options->OwnsMenuKey());
    }
    if (input.GetUp(Platformer::Controls::MENU) && !pressedInMenu) LeaveLevel();
}

void PauseHandler::LeaveLevel() {
    auto* controller = Platformer::Mechanics::GameController::Instance.get();
    if (controller && controller->sceneController) controller->sceneController->StartMainMenuScene();
}
