#include "game/mechanics/world/PlatformController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/world/PlatformPath.h"

void PlatformController::Describe(engine::TypeBuilder<PlatformController>& t) {
    t.Field("platformPath", &PlatformController::platformPath).Field("speed", &PlatformController::speed);
}

namespace {
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

void PlatformController::Start() {
    if (!platformPath) {
        log().Error("PlatformController: " + gameObject().name() + " has no platformPath");
        SetEnabled(false);
        return;
    }
    nextPosition = Flat(platformPath->endPosition);
}

void PlatformController::Update() {
    if (!platformPath) return;
    engine::Transform& t = transform();
    // The ends compare in x and y only: an end given with a depth would otherwise never be reached,
    // and the platform would stop there for good.
    const engine::Vector2 at = Flat(t.localPosition);
    if (at == Flat(platformPath->startPosition)) nextPosition = Flat(platformPath->endPosition);
    if (at == Flat(platformPath->endPosition)) nextPosition = Flat(platformPath->startPosition);
    const engine::Vector3 next =
        engine::Vector3::MoveTowards({at.x, at.y, 0}, {nextPosition.x, nextPosition.y, 0}, speed * time().deltaTime());
    t.localPosition = {next.x, next.y, 0};
}

// Only a player landing on top rides: one touching a side or bumping the underside stays free.
void PlatformController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    bool onTop = false;
    for (const engine::ContactPoint2D& contact : collision.contacts)
        if (contact.normal.y < -0.5f) onTop = true;  // normals point from the player into the platform
    if (!onTop) return;
    other->transform().SetParent(&transform(), true);
    riding = other;
}

void PlatformController::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && other == riding.get()) LetGo();
}

// A platform that goes away never takes its rider with it.
void PlatformController::OnDisable() { LetGo(); }

void PlatformController::LetGo() {
    engine::GameObject* player = riding.get();
    riding = nullptr;
    if (player && player->transform().parent() == &transform()) player->transform().SetParent(nullptr, true);
}
