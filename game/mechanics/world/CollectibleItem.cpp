/*
 * Moves a loose item until it has settled, and turns contact with the player into a single
 * pick-up. Trigger and solid contacts share one path: count "Path" hits, look for a
 * PlayerController, then queue the sound event, apply the reward and show the floating text. The
 * item never destroys itself; it sets a flag that the controller's sweep acts on.
 */
#include "game/mechanics/world/CollectibleItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/CollectibleController.h"
#include "game/mechanics/world/PlayerTokenCollision.h"
#include "game/ui/FloatingText.h"

namespace Platformer::Mechanics {

void CollectibleItem::Describe(engine::TypeBuilder<CollectibleItem>& t) {
    t.Field("CollectibleAudio", &CollectibleItem::CollectibleAudio)
        .Field("floatingTextPrefab", &CollectibleItem::floatingTextPrefab)
        .Field("itemTrans", &CollectibleItem::itemTrans)
        .Field("isStaticItem", &CollectibleItem::isStaticItem)
        .Field("collectibleType", &CollectibleItem::collectibleType)
        .Field("value", &CollectibleItem::value);
}

void CollectibleItem::Awake() {
    if (isStaticItem) return;
    // Loot pops out sideways (or straight up) while its body falls.
    _off = {static_cast<float>(engine().random.Range(-1, 2)), 5, 0};
}

void CollectibleItem::Start() {
    // This is the component on the prefab itself; no copy is instantiated here.
    if (floatingTextPrefab) floatingText = floatingTextPrefab->GetComponent<FloatingText>();
    if (!itemTrans) itemTrans = &transform();
}

void CollectibleItem::Update() {
    if (!itemTrans) return;
    if (pathHitCount > 3 || isStaticItem) {
        // When itemTrans is another object's transform, this holds it on the item; for the item's
        // own transform it changes nothing.
        itemTrans->SetPosition(transform().position());
        return;
    }
    itemTrans->SetPosition(itemTrans->position() + _off * engine().time.deltaTime());
}

void CollectibleItem::OnTriggerEnter2D(engine::Collider2D& other) { DoCollisionProcessor(other.gameObject()); }

void CollectibleItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.gameObject()) DoCollisionProcessor(*other);
}

void CollectibleItem::DoCollisionProcessor(engine::GameObject& other) {
    if (other.tag == "Path" && pathHitCount <= 3) ++pathHitCount;
    // The player is known by its behaviour, not its tag.
    PlayerController* player = other.GetComponent<PlayerController>();
    if (!player) return;
    // An item with a body vanishes here, before the reward is applied. One without a body stays
    // visible until the controller's sweep.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        body->SetSimulated(false);
        gameObject().SetActive(false);
    }
    OnPlayerEnter(*player);
}

void CollectibleItem::OnPlayerEnter(PlayerController& player) {
    if (collected) return;
    auto& pickUp = Core::Simulation::Schedule<Gameplay::PlayerTokenCollision>();
    pickUp.player = &player;
    pickUp.item = this;

    int shown = 0;
    GameController* game = GameController::Instance.get();
    // Coins and diamonds are added to the game controller's player, while potions act on the
    // player that touched the item. Without a game controller the item is still consumed, but no
    // count changes.
    PlayerController* counter = game ? game->playerController.get() : nullptr;
    switch (collectibleType) {
        case CollectibleTypes::HEATH_POTION:
            // Must be read before the increase, which could fill the bar and make a useful potion
            // show "+0".
            shown = player.CurrentHealth() == player.maxHealth ? 0 : value;
            player.IncreaseHP(value);
            break;
        case CollectibleTypes::MANA_POTION:
            shown = player.CurrentMana() == player.maxMana ? 0 : value;
            player.IncreaseMana(value);
            break;
        case CollectibleTypes::COIN: {
            // A coin whose value was left at 0 still counts as one.
            const int coins = value == 0 ? 1 : value;
            shown = coins;
            if (counter) {
                counter->numberOfTokens += coins;
                if (game->coinText) game->coinText->text = std::to_string(counter->numberOfTokens);
            }
            break;
        }
        case CollectibleTypes::DIAMOND:
            // One diamond whatever the value says; three hide in each level.
            shown = value;
            if (counter) {
                counter->numberOfDiamonds += 1;
                if (game->diamondText) game->diamondText->text = std::to_string(counter->numberOfDiamonds) + "/3";
            }
            break;
    }
    collected = true;
    if (floatingText) floatingText->ShowFloatingText("+" + std::to_string(shown), gameObject());
}

}  // namespace Platformer::Mechanics
