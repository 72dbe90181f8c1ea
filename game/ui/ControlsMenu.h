// ControlsMenu: the controls page of the options screen. Each rebindable control shows its keyboard
// key and gamepad button; choosing one waits for the next key or button pressed and binds it, unless
// it already plays another control (refused with a message). Escape stops waiting. "Reset to
// defaults" puts every control back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/options/ControlBindings.h"

namespace engine {
class Selectable;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class ControlsMenu : public engine::Behaviour {
public:
    /// One label per rebindable control, in the order the game lists them, for its key and its button.
    std::vector<engine::Ref<engine::Text>> keyTexts, padTexts;
    /// Where a prompt or a refusal shows.
    engine::Ref<engine::Text> message;

    static void Describe(engine::TypeBuilder<ControlsMenu>& t);

    void OnEnable() override;
    void Update() override;

    /// Waits for a new key (gamepad button) for the control at `index`.
    void RebindKey(int index);
    void RebindPad(int index);
    void ResetToDefaults();

    /// Waiting for a press, or it took one this frame (which then belongs to nothing else).
    bool busy() const;
    bool waiting() const { return waitingIndex >= 0; }

private:
    void StartWaiting(int index, Platformer::Options::Device device);
    void Finish(const std::string& text);
    void ShowBindings();
    void Say(const std::string& text);

    int waitingIndex = -1;
    Platformer::Options::Device waitingDevice = Platformer::Options::Device::KEYBOARD;
    long waitingSince = -1, tookPressAt = -1;
    int shownStyle = -1;  // the pad layout the buttons are named for
    engine::Ref<engine::Selectable> focusBefore;
};
