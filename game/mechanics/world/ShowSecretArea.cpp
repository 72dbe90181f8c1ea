/*
 * Fades a covering tile layer while the player is in the zone. The enter and exit callbacks only
 * set or clear playerInRange, and Update turns that flag into the layer's alpha every frame.
 */
#include "game/mechanics/world/ShowSecretArea.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Tilemap.h"

void ShowSecretArea::Describe(engine::TypeBuilder<ShowSecretArea>& t) { t.Field("tileMap", &ShowSecretArea::tileMap); }

void ShowSecretArea::Start() {
    if (!tileMap) tileMap = gameObject().GetComponent<engine::Tilemap>();
}

void ShowSecretArea::Update() {
    // The whole colour is written each frame, so a tint given to the layer elsewhere is replaced
    // by white.
    if (tileMap) tileMap->color = {1, 1, 1, playerInRange ? SEE_THROUGH_ALPHA : 1.0f};
}

void ShowSecretArea::OnTriggerEnter2D(engine::Collider2D& other) { Entered(other.gameObject()); }

void ShowSecretArea::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The collision may have no game object, hence the null test.
    if (const engine::GameObject* other = collision.gameObject()) Entered(*other);
}

void ShowSecretArea::Entered(const engine::GameObject& other) {
    log().Info("PlayerIn");
    if (other.CompareTag("Player")) playerInRange = true;
}

void ShowSecretArea::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) playerInRange = false;
}
