// MainUIController: the pages of the in-game menu overlay; exactly one shows at a time.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::UI {

class MainUIController : public engine::Behaviour {
public:
    /// The overlay's pages; exactly one is active.
    std::vector<engine::Ref<engine::GameObject>> panels;

    static void Describe(engine::TypeBuilder<MainUIController>& t);

    void OnEnable() override { SetActivePanel(0); }
    /// Shows page `index` only; an index outside the list hides them all.
    void SetActivePanel(int index);
};

}  // namespace Platformer::UI
