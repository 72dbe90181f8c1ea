#include "game/mechanics/world/BothWayPlatformController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/GameController.h"
#include "game/ui/DropHandler.h"

using Platformer::Mechanics::GameController;

namespace {

// The game controller's wait, for a scene that has none.
engine::Routine RestoreArcLater(engine::Ref<engine::PlatformEffector2D> effector, float arc) {
    co_await engine::WaitForSeconds{0.5f};
    if (effector) effector->surfaceArc = arc;
}

}  // namespace

void BothWayPlatformController::Describe(engine::TypeBuilder<BothWayPlatformController>& t) {
    t.Field("dialogDropBtn", &BothWayPlatformController::dialogDropBtn)
        .Field("eventHandler", &BothWayPlatformController::eventHandler)
        .Field("platformEffector", &BothWayPlatformController::platformEffector)
        .Field("surfaceArc", &BothWayPlatformController::surfaceArc)
        .Field("dropZone", &BothWayPlatformController::dropZone)
        .Field("zoneHeight", &BothWayPlatformController::zoneHeight);
}

// The button is looked for on waking: once the first platform has started, it may be hidden.
void BothWayPlatformController::Awake() {
    if (!eventHandler) {
        auto handlers = engine().activeScene().FindObjectsOfType<DropHandler>();
        if (!handlers.empty()) eventHandler = handlers.front();
    }
    if (!dialogDropBtn && eventHandler) dialogDropBtn = &eventHandler->gameObject();
    FitDropZone();
}

void BothWayPlatformController::FitDropZone() {
    if (!dropZone) return;
    const engine::BoxCollider2D* box = nullptr;
    for (const auto* collider : gameObject().GetComponents<engine::BoxCollider2D>())
        if (!collider->isTrigger) box = collider;
    if (!box) return;
    // The zone lives on a child; it takes the platform's box in the child's own frame.
    const engine::Vector3 centre = dropZone->transform().InverseTransformPoint(
        transform().TransformPoint({box->offset.x, box->offset.y + zoneHeight / 2, 0}));
    dropZone->size = {box->size.x, box->size.y + zoneHeight};
    dropZone->offset = {centre.x, centre.y};
}

void BothWayPlatformController::Start() {
    if (!platformEffector) platformEffector = gameObject().GetComponent<engine::PlatformEffector2D>();
    if (!eventHandler) log().Error("BothWayPlatformController: " + gameObject().name() + " finds no drop button");
    if (!platformEffector) log().Error("BothWayPlatformController: " + gameObject().name() + " has no PlatformEffector2D");
    // The button is offered only near a platform.
    if (!playerInRange && dialogDropBtn) dialogDropBtn->SetActive(false);
}

void BothWayPlatformController::Update() {
    if (!playerInRange) return;
    if (dialogDropBtn && !dialogDropBtn->activeSelf()) dialogDropBtn->SetActive(true);
    if (eventHandler && eventHandler->btnPressed && platformEffector) platformEffector->surfaceArc = 0;
}

void BothWayPlatformController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) playerInRange = true;
}

void BothWayPlatformController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (eventHandler) eventHandler->btnPressed = false;
    // The wait runs on the game controller, so it ends even if this platform goes meanwhile; a
    // scene without one waits here instead.
    if (platformEffector) {
        if (GameController* game = GameController::Instance.get()) game->StartRoutine(game->ResetSurfaceArcCoroutine(platformEffector, surfaceArc));
        else StartRoutine(RestoreArcLater(platformEffector, surfaceArc));
    }
    playerInRange = false;
    if (dialogDropBtn) dialogDropBtn->SetActive(false);
}
