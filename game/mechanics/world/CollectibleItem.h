// CollectibleItem: a potion, coin or diamond lying in the level or dropped as loot. Touched by the
// player it is consumed once: potions heal or restore mana, coins and diamonds count up on the HUD,
// a "+N" rises from it and its pick-up sound plays through the event queue.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
struct Collision2D;
}  // namespace engine

class FloatingText;

namespace Platformer::Mechanics {

class CollectibleController;
class PlayerController;

class CollectibleItem : public engine::Behaviour {
public:
    enum class CollectibleTypes : std::int32_t { HEATH_POTION = 0, MANA_POTION = 1, COIN = 2, DIAMOND = 3 };
    friend std::span<const engine::EnumName<CollectibleTypes>> EnumNames(CollectibleTypes) {
        static constexpr engine::EnumName<CollectibleTypes> names[] = {{CollectibleTypes::HEATH_POTION, "HEATH_POTION"},
                                                                       {CollectibleTypes::MANA_POTION, "MANA_POTION"},
                                                                       {CollectibleTypes::COIN, "COIN"},
                                                                       {CollectibleTypes::DIAMOND, "DIAMOND"}};
        return names;
    }

    engine::AudioClipPtr CollectibleAudio;
    engine::Ref<engine::GameObject> floatingTextPrefab;
    /// Position in the controller's list, written when it registers the item.
    int collectibleIndex = -1;
    /// The controller that registered the item; empty for items created later (loot).
    engine::Ref<CollectibleController> controller;
    /// Set once the item has been picked up; never cleared.
    bool collected = false;
    engine::Ref<FloatingText> floatingText;
    /// The transform that drifts; the item's own when the level leaves it empty.
    engine::Ref<engine::Transform> itemTrans;
    /// Drift in units per second.
    engine::Vector3 _off;
    /// Contacts with colliders tagged "Path", counted up to 4; the drift stops after the fourth.
    int pathHitCount = 0;
    bool isStaticItem = false;
    CollectibleTypes collectibleType = CollectibleTypes::HEATH_POTION;
    int value = 1;

    static void Describe(engine::TypeBuilder<CollectibleItem>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Trigger and solid contacts alike: counts "Path" bounces and hands a touching player the item.
    void DoCollisionProcessor(engine::GameObject& other);
    /// The pick-up itself; a second touch does nothing.
    void OnPlayerEnter(PlayerController& player);
};

}  // namespace Platformer::Mechanics
