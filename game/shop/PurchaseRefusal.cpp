/*
 * Passes a click on its own object to the shop's RefusePurchase, but only while the button beside
 * it is not interactable; other clicks are ignored here.
 */
#include "game/shop/PurchaseRefusal.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/shop/ShopManager.h"

void PurchaseRefusal::Describe(engine::TypeBuilder<PurchaseRefusal>& t) { t.Field("shopManager", &PurchaseRefusal::shopManager); }

void PurchaseRefusal::OnPointerClick(const engine::PointerEventData&) {
    const auto* button = gameObject().GetComponent<engine::Button>();
    if (shopManager && button && !button->interactable) shopManager->RefusePurchase();
}
