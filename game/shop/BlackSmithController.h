// BlackSmithController: the blacksmith standing at his anvil. While the player is near he looks up
// and his speech bubble shows; a sword strike at him (tag "NpcShop") opens the shop screen and
// freezes the player until the shop closes.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

class BlackSmithController : public engine::Behaviour {
public:
    /// The shop screen; found by the tag "ShopCanvas" on the first frame when not set.
    engine::Ref<engine::GameObject> shop;
    /// The speech bubble.
    engine::Ref<engine::GameObject> dialog;

    static void Describe(engine::TypeBuilder<BlackSmithController>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void OpenShop();
    void CloseShop();

private:
    void Play(std::string_view state);
    void ShowDialog(bool show);
    void ShowShop(bool show);
};
