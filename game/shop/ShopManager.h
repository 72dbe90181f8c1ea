// ShopManager: the blacksmith's shop screen. It shows the panels of one category at a time, keeps
// each purchase button enabled only while its item is affordable and below its cap, and makes each
// purchase at once: the player changes, and the new statistic with the coins left is saved in one
// transaction. The menu key (Escape, Start) closes it.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItemSO.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {
class PlayerController;
}

class BlackSmithController;
class ShopTemplate;

class ShopManager : public engine::Behaviour {
public:
    /// The shop's copy of the player's coin count.
    int coins = 0;
    engine::Ref<engine::Text> coinUI;
    /// The catalogue; the three lists after it run in parallel with it by index.
    std::vector<ShopItemSOPtr> shopItemsSO;
    std::vector<engine::Ref<engine::GameObject>> shopPanelsGO;
    std::vector<engine::Ref<ShopTemplate>> shopPanels;
    std::vector<engine::Ref<engine::Button>> myPurchaseBtns;
    engine::Ref<Platformer::Mechanics::PlayerController> playerController;
    /// Played on the shop's own audio source for a purchase and for one refused.
    engine::AudioClipPtr buyAudio;
    engine::AudioClipPtr refuseAudio;
    /// The blacksmith that opened the shop; closing goes back through it.
    engine::Ref<BlackSmithController> blackSmith;

    static void Describe(engine::TypeBuilder<ShopManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadCoins();
    void LoadPanels();
    void SwitchCategories(ShopCategory::Category category);
    void CheckPurchaseable();
    void StoreCoins(int amount);
    void UpdateCoins();
    void PurchaseHP(int btnNo);
    void PurchaseMana(int btnNo);
    void PurchaseAtckDemage(int btnNo);
    void PurchaseAttackRange(int btnNo);
    /// The refusal sound: a disabled purchase button was pressed.
    void RefusePurchase();
    /// Closes the shop through the blacksmith that opened it (the close button and the menu key).
    void CloseShop();
    /// Shown: active with its canvas enabled.
    bool isOpen() const;

private:
    void Initialise();
    void ActivatePanels(ShopCategory::Category category);
    /// How many items have a panel, a view and a button; the lists must be at least as long as the catalogue.
    size_t ItemCount() const;
    /// The item bought with button `btnNo` when the coins reach its price (else the refusal sound).
    const ShopItemSO* BeginPurchase(int btnNo);
    void FinishPurchase(const ShopItemSO& item);
    void PlaySound(const engine::AudioClipPtr& clip);
    Platformer::Mechanics::PlayerController* Player();

    engine::Ref<engine::AudioSource> audioSource;
};
