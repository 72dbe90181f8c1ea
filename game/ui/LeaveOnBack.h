// LeaveOnBack: on the main menu, a phone's back button leaves the game, as Android players expect;
// a screen over the menu (the options, the error panel) takes the press first and only closes.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ErrorPanel;
class OptionsMenu;
class SceneController;

class LeaveOnBack : public engine::Behaviour {
public:
    engine::Ref<SceneController> sceneController;
    /// The screens that take the back button while they show.
    engine::Ref<OptionsMenu> options;
    engine::Ref<ErrorPanel> errorPanel;

    static void Describe(engine::TypeBuilder<LeaveOnBack>& t);

    void Update() override;
};
