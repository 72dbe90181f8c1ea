/*
 * Fills the shop screen, decides which items can be bought and carries out purchases. Items,
 * panels, views and buttons are parallel lists, matched by index. A purchase runs from
 * BeginPurchase, which checks the item, player and coins, through the change to the player's
 * statistic, to FinishPurchase, which takes the price; a store transaction spans the writes. The
 * coin count lives in several places (this class, the player, the store and two labels), and
 * LoadCoins and StoreCoins bring them into line.
 */
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/shop/BlackSmithController.h"
#include "game/shop/ShopTemplate.h"
#include "game/ui/HealthBarUI.h"
#include "game/ui/ManaBarUI.h"

using Platformer::Mechanics::GameController;
using Platformer::Mechanics::PlayerController;
using Category = ShopCategory::Category;
using ItemType = ShopItemSO::ItemType;

void ShopManager::Describe(engine::TypeBuilder<ShopManager>& t) {
    t.Field("coinUI", &ShopManager::coinUI)
        .Field("shopItemsSO", &ShopManager::shopItemsSO)
        .Field("shopPanelsGO", &ShopManager::shopPanelsGO)
        .Field("shopPanels", &ShopManager::shopPanels)
        .Field("myPurchaseBtns", &ShopManager::myPurchaseBtns)
        .Field("buyAudio", &ShopManager::buyAudio)
        .Field("refuseAudio", &ShopManager::refuseAudio)
        .Method("LoadCoins", &ShopManager::LoadCoins)
        .Method("LoadPanels", &ShopManager::LoadPanels)
        .Method("CheckPurchaseable", &ShopManager::CheckPurchaseable)
        .Method("StoreCoins", &ShopManager::StoreCoins)
        .Method("UpdateCoins", &ShopManager::UpdateCoins)
        .Method("PurchaseHP", &ShopManager::PurchaseHP)
        .Method("PurchaseMana", &ShopManager::PurchaseMana)
        .Method("PurchaseAtckDemage", &ShopManager::PurchaseAtckDemage)
        .Method("PurchaseAttackRange", &ShopManager::PurchaseAttackRange)
        .Method("RefusePurchase", &ShopManager::RefusePurchase)
        .Method("CloseShop", &ShopManager::CloseShop);
}

void ShopManager::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    // Only lists shorter than the items are reported; ItemCount ignores surplus entries.
    const size_t n = shopItemsSO.size();
    if (shopPanelsGO.size() < n || shopPanels.size() < n || myPurchaseBtns.size() < n)
        log().Error("ShopManager: " + gameObject().name() + " has fewer panels, views or buttons than items; the extra items are left out");
    Initialise();
}

// Run again on the first frame: when the shop was created the level's player may not have been known yet.
void ShopManager::Start() { Initialise(); }

// Runs from both Awake and Start, so each step here must be repeatable: it sets values and never
// adds to them.
void ShopManager::Initialise() {
    if (GameController* controller = GameController::Instance.get(); controller && controller->model)
        playerController = controller->model->player;
    ActivatePanels(Category::SKILL);
    LoadCoins();
    LoadPanels();
}

void ShopManager::Update() {
    // Menus act on the key's release, as the pause key does; the pause key ignores a press made here.
    const engine::Input& input = engine().input;
    // The isOpen test keeps a key released during play from running CloseShop, which would bring
    // up the blacksmith's bubble.
    if (isOpen() && (input.GetUp(Platformer::Controls::MENU) || input.GetUp(Platformer::Controls::BACK))) CloseShop();
}

bool ShopManager::isOpen() const {
    const auto* canvas = gameObject().GetComponent<engine::Canvas>();
    // A shop without a canvas counts as open whenever its object is active.
    return gameObject().activeInHierarchy() && (!canvas || canvas->enabled());
}

size_t ShopManager::ItemCount() const {
    // The shortest list sets the count, so an index below it is valid in all four: 4 items with 3
    // buttons give 3.
    return std::min({shopItemsSO.size(), shopPanelsGO.size(), shopPanels.size(), myPurchaseBtns.size()});
}

PlayerController* ShopManager::Player() {
    // The player is looked up again for as long as none is known, so callers must be ready for
    // null.
    if (!playerController)
        if (GameController* controller = GameController::Instance.get()) playerController = controller->playerController;
    return playerController.get();
}

void ShopManager::LoadCoins() {
    GameController* controller = GameController::Instance.get();
    // The player's own count is the source. Without a player, coins keeps its last value and the
    // label shows that.
    if (controller && controller->playerController) coins = controller->playerController->numberOfTokens;
    if (coinUI) coinUI->text = std::to_string(coins);
    CheckPurchaseable();
}

void ShopManager::LoadPanels() {
    for (size_t i = 0; i < ItemCount(); ++i) {
        const ShopItemSO* item = shopItemsSO[i].get();
        ShopTemplate* panel = shopPanels[i].get();
        if (!item || !panel) continue;
        if (panel->titleText) panel->titleText->text = item->title;
        if (panel->descriptionTxt) panel->descriptionTxt->text = item->description;
        if (panel->costTxt) panel->costTxt->text = std::to_string(item->baseCost);
        if (panel->image) panel->image->sprite = item->image;
    }
}

void ShopManager::ActivatePanels(Category category) {
    // Panels of other categories are hidden rather than removed, so the indexes shared by the
    // lists stay matched.
    for (size_t i = 0; i < ItemCount(); ++i)
        if (shopItemsSO[i] && shopPanelsGO[i]) shopPanelsGO[i]->SetActive(shopItemsSO[i]->category == category);
}

void ShopManager::SwitchCategories(Category category) { ActivatePanels(category); }

void ShopManager::CheckPurchaseable() {
    GameController* controller = GameController::Instance.get();
    const PlayerController* player = controller ? controller->playerController.get() : nullptr;
    // Nothing is for sale before the level knows its player.
    if (!player) {
        for (size_t i = 0; i < ItemCount(); ++i)
            if (myPurchaseBtns[i]) myPurchaseBtns[i]->interactable = false;
        return;
    }
    // The caps compare as floats; only damage stops once passed, the others only when met exactly.
    const auto stat = [](int value) { return static_cast<float>(value); };
    for (size_t i = 0; i < ItemCount(); ++i) {
        const ShopItemSO* item = shopItemsSO[i].get();
        engine::Button* button = myPurchaseBtns[i].get();
        if (!item || !button) continue;
        // Holding exactly the price is enough: 50 coins afford an item costing 50, the same rule
        // BeginPurchase applies.
        const bool affordable = coins >= item->baseCost;
        switch (item->itemType) {
            case ItemType::HP:
                log().Info(std::to_string(player->maxHealth));
                button->interactable = affordable && item->maxValToBuy != stat(player->maxHealth);
                break;
            case ItemType::MANA:
                button->interactable = affordable && item->maxValToBuy != stat(player->maxMana);
                break;
            case ItemType::DMG:
                // The category is tested before price and cap, so a damage item under SKIN stays
                // locked however many coins there are.
                if (item->category == Category::SKIN) {
                    button->interactable = false;
                    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) label->text = "Locked";
                } else {
                    button->interactable = affordable && item->maxValToBuy > stat(player->maxAttackDamege);
                }
                break;
            case ItemType::ATTACK_RANGE:
                button->interactable = affordable && item->maxValToBuy != player->attackRange;
                break;
        }
    }
}

// Sends the amount to the store, both labels and the player, but leaves the coins member alone.
// CheckPurchaseable judges by that member, so a caller must set it beforehand, as FinishPurchase
// does, or reload it afterwards, as UpdateCoins does.
void ShopManager::StoreCoins(int amount) {
    engine().settings().SetInt("numberOfCoins", amount);
    if (coinUI) coinUI->text = std::to_string(amount);
    GameController* controller = GameController::Instance.get();
    if (controller && controller->coinText) controller->coinText->text = std::to_string(amount);
    if (PlayerController* player = Player()) player->numberOfTokens = amount;
    CheckPurchaseable();
}

void ShopManager::UpdateCoins() {
    GameController* controller = GameController::Instance.get();
    if (!controller || !controller->coinText) return;
    const std::string shown = controller->coinText->text;
    int amount = 0;
    // Parsing stops at the first character that is no part of the number: "12x" gives 12 with end
    // on the "x", which is why end is tested too. Empty text or a number too large for an int sets
    // the error.
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), amount);
    // A label that is not a count must not wipe the saved coins.
    if (error != std::errc() || end != shown.data() + shown.size()) {
        log().Error("ShopManager: the coin label reads \"" + shown + "\", not a coin count");
        return;
    }
    if (coinUI) coinUI->text = shown;
    StoreCoins(amount);
    // StoreCoins has just written the amount to the player; this reads it back into coins and
    // judges the buttons again.
    LoadCoins();
}

const ShopItemSO* ShopManager::BeginPurchase(int btnNo) {
    // The index must be checked before the list is read. The Player() call also fills
    // playerController, which is why the purchase methods may use it unchecked once they have an
    // item. These failures are silent; only a lack of coins plays the refusal sound.
    if (btnNo < 0 || static_cast<size_t>(btnNo) >= shopItemsSO.size() || !shopItemsSO[btnNo] || !Player()) return nullptr;
    const ShopItemSO* item = shopItemsSO[btnNo].get();
    if (coins < item->baseCost) {
        RefusePurchase();
        return nullptr;
    }
    return item;
}

void ShopManager::FinishPurchase(const ShopItemSO& item) {
    // Taken off first, because StoreCoins ends by judging the buttons against coins. With 70 coins
    // and a price of 50, 20 are left, and an item costing 30 is disabled at once.
    coins -= item.baseCost;
    StoreCoins(coins);
    PlaySound(buyAudio);
}

// Each purchase writes its statistic and the coins left together: a purchase is never saved paid
// for but not received, or received but not paid for.
void ShopManager::PurchaseHP(int btnNo) {
    const ShopItemSO* item = BeginPurchase(btnNo);
    if (!item) return;
    // Opened only once the purchase is accepted and before the first write, so that the statistic
    // and the coins fall inside it.
    engine::SettingsStore::Transaction purchase(engine().settings());
    PlayerController& player = *playerController;
    player.SetMaxHealth(player.maxHealth + static_cast<int>(item->valueStat));
    // Buying also heals fully; the new maximum must be set first, since the current health is
    // taken from it.
    player.SetCurrentHealth(player.maxHealth);
    engine().settings().SetInt("maxHealth", player.maxHealth);
    FinishPurchase(*item);
    purchase.Commit();
}

void ShopManager::PurchaseMana(int btnNo) {
    const ShopItemSO* item = BeginPurchase(btnNo);
    if (!item) return;
    engine::SettingsStore::Transaction purchase(engine().settings());
    PlayerController& player = *playerController;
    player.SetMaxMana(player.maxMana + static_cast<int>(item->valueStat));
    // As with health, the purchase refills the bar up to the raised maximum.
    player.SetCurrentMana(player.maxMana);
    engine().settings().SetInt("maxMana", player.maxMana);
    FinishPurchase(*item);
    purchase.Commit();
}

void ShopManager::PurchaseAtckDemage(int btnNo) {
    const ShopItemSO* item = BeginPurchase(btnNo);
    if (!item) return;
    engine::SettingsStore::Transaction purchase(engine().settings());
    PlayerController& player = *playerController;
    // The fraction is dropped and both ends rise by the same amount, so the spread stays: 5 to 10
    // with a value of 3.5 becomes 8 to 13.
    const int n = static_cast<int>(item->valueStat);
    player.maxAttackDamege += n;
    player.minAttackDamege += n;
    engine().settings().SetInt("minAttackDemage", player.minAttackDamege);
    engine().settings().SetInt("maxAttackDemage", player.maxAttackDamege);
    FinishPurchase(*item);
    purchase.Commit();
}

void ShopManager::PurchaseAttackRange(int btnNo) {
    const ShopItemSO* item = BeginPurchase(btnNo);
    if (!item) return;
    engine::SettingsStore::Transaction purchase(engine().settings());
    PlayerController& player = *playerController;
    // The range is a float, so the item's value is added whole, fraction included.
    player.attackRange += item->valueStat;
    engine().settings().SetFloat("attackRange", player.attackRange);
    std::ostringstream range;
    range << player.attackRange;
    log().Info(range.str());
    FinishPurchase(*item);
    purchase.Commit();
}

void ShopManager::RefusePurchase() { PlaySound(refuseAudio); }

void ShopManager::CloseShop() {
    // OpenShop sets this link; the blacksmith then hides the screen, frees the player and shows
    // his bubble again.
    if (BlackSmithController* smith = blackSmith.get()) {
        smith->CloseShop();
        return;
    }
    // Opened some other way: hide the screen and let the player go.
    if (PlayerController* player = Player()) player->TurnOnController();
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    gameObject().SetActive(false);
}

void ShopManager::PlaySound(const engine::AudioClipPtr& clip) {
    // A shop with no audio source or no clip set stays silent, and the purchase or refusal goes on
    // as usual.
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}
