// PurchaseRefusal: sits on a purchase button so that pressing it while it is disabled (too few
// coins, at the cap, locked) answers with the shop's refusal sound instead of silence.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ShopManager;

class PurchaseRefusal : public engine::Behaviour {
public:
    engine::Ref<ShopManager> shopManager;

    static void Describe(engine::TypeBuilder<PurchaseRefusal>& t);

    void OnPointerClick(const engine::PointerEventData& event) override;
};
