// ShowSecretArea: a zone over a hidden place. While the player is inside, the tile layer that hides
// it turns almost clear, showing what lies behind; it is whole again once the player leaves.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
struct Collision2D;
class Tilemap;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShowSecretArea : public engine::Behaviour {
public:
    bool playerInRange = false;
    /// The layer that hides the secret; when empty, the tile layer on this object.
    engine::Ref<engine::Tilemap> tileMap;

    static constexpr float SEE_THROUGH_ALPHA = 0.2f;

    static void Describe(engine::TypeBuilder<ShowSecretArea>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Entered(const engine::GameObject& other);
};
