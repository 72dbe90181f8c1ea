/*
 * Runs the blacksmith's side of the shop. The trigger callbacks switch his animation and speech
 * bubble as the player comes and goes. OpenShop freezes the player, hands itself to the
 * ShopManager and shows the screen; CloseShop undoes this, and the manager calls it back when the
 * player leaves the shop.
 */
#include "game/shop/BlackSmithController.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/shop/BlackSmithAnim.h"
#include "game/shop/ShopManager.h"

using Platformer::Mechanics::GameController;
using Platformer::Mechanics::PlayerController;

void BlackSmithController::Describe(engine::TypeBuilder<BlackSmithController>& t) {
    t.Field("shop", &BlackSmithController::shop)
        .Field("dialog", &BlackSmithController::dialog)
        .Method("OpenShop", &BlackSmithController::OpenShop)
        .Method("CloseShop", &BlackSmithController::CloseShop);
}

void BlackSmithController::Start() {
    // A screen set in the level's data wins over the tag search.
    if (!shop) shop = engine().FindWithTag("ShopCanvas");
    if (!shop) log().Error("BlackSmithController: no shop screen tagged \"ShopCanvas\"");
}

void BlackSmithController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    Play(BlackSmithAnim::States::idle);
    ShowDialog(true);
}

void BlackSmithController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    Play(BlackSmithAnim::States::action);
    ShowDialog(false);
}

void BlackSmithController::OpenShop() {
    // Without a screen to close again, freezing the player would leave the game stuck.
    ShopManager* manager = shop ? shop->GetComponent<ShopManager>() : nullptr;
    if (!manager) return;
    GameController* controller = GameController::Instance.get();
    if (controller && controller->playerController) controller->playerController->TurnOffController();
    ShowDialog(false);
    // ShopManager::CloseShop needs this link to come back to this blacksmith's CloseShop.
    manager->blackSmith = this;
    // The player's coin count may have changed since the last visit, so it is read again before
    // the screen shows.
    manager->LoadCoins();
    manager->CheckPurchaseable();
    ShowShop(true);
}

void BlackSmithController::CloseShop() {
    GameController* controller = GameController::Instance.get();
    if (controller && controller->playerController) controller->playerController->TurnOnController();
    ShowShop(false);
    // The trigger shows the bubble only on a new entry, so the one OpenShop hid has to be brought
    // back here.
    ShowDialog(true);
}

void BlackSmithController::Play(std::string_view state) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(state);
}

void BlackSmithController::ShowDialog(bool show) {
    if (dialog) dialog->SetActive(show);
}

void BlackSmithController::ShowShop(bool show) {
    if (!shop) return;
    if (show) shop->SetActive(true);
    // ShopManager::isOpen wants both an active object and an enabled canvas, so the two are
    // switched together.
    if (auto* canvas = shop->GetComponent<engine::Canvas>()) canvas->SetEnabled(show);
    if (!show) shop->SetActive(false);
}
