/*
 * Ends the level when an object tagged "Player" enters the trigger, through the controller set in
 * the level's data or, failing that, the one Start picks up.
 */
#include "game/progress/NextLevel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/progress/SceneController.h"

void NextLevel::Describe(engine::TypeBuilder<NextLevel>& t) { t.Field("sceneController", &NextLevel::sceneController); }

void NextLevel::Start() {
    if (!sceneController) sceneController = SceneController::Instance;
}

void NextLevel::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    if (sceneController) sceneController->NextLevel();
}
