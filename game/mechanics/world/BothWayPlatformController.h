// BothWayPlatformController: a one-way platform the player jumps up through and drops down
// through on request. While the player is in its drop zone it shows the drop button; holding it
// (or the drop key) opens the platform (surface arc 0), and leaving the zone closes it again half
// a second later. The zone is a trigger child fitted over the platform's box on waking.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class PlatformEffector2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class BtnEventHandler;

class BothWayPlatformController : public engine::Behaviour {
public:
    /// The on-screen drop button, and its handler; when empty, the scene's drop button.
    engine::Ref<engine::GameObject> dialogDropBtn;
    engine::Ref<BtnEventHandler> eventHandler;
    /// When empty, the effector on this object.
    engine::Ref<engine::PlatformEffector2D> platformEffector;
    /// The effector's arc while closed, in degrees; below 180, so the platform's ends never block a walker.
    float surfaceArc = 30;
    /// The trigger that marks where the drop button is offered; it is fitted over this object's solid
    /// box, reaching `zoneHeight` above its top.
    engine::Ref<engine::BoxCollider2D> dropZone;
    float zoneHeight = 1;

    static void Describe(engine::TypeBuilder<BothWayPlatformController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool isPlayerInRange() const { return playerInRange; }

private:
    void FitDropZone();

    bool playerInRange = false;
};
