// PopUpSystem: a tutorial zone. While the player stands in it a dialog box shows, and the control it
// teaches blinks until pressed: the on-screen button when the touch controls show, else the key drawn
// in the dialog, or the pad's own button when a gamepad was played last (switching as the player
// does). Both follow the player's bindings. With `dontPopupAgain` the box shows on the first visit only.
#pragma once

#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {
class Collider2D;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class BtnEventHandler;

class PopUpSystem : public engine::Behaviour {
public:
    /// The control a pop-up teaches: its key and pad button are named in the dialog, and (attack, jump,
    /// drop) its on-screen button blinks when `eventHandler` is left empty. Moving names left and right.
    enum class TaughtControl { NONE = 0, ATTACK = 1, JUMP = 2, DROP = 3, CAST = 4, MOVE = 5 };
    friend std::span<const engine::EnumName<TaughtControl>> EnumNames(TaughtControl) {
        static constexpr engine::EnumName<TaughtControl> names[] = {
            {TaughtControl::NONE, "None"}, {TaughtControl::ATTACK, "Attack"}, {TaughtControl::JUMP, "Jump"},
            {TaughtControl::DROP, "Drop"},  {TaughtControl::CAST, "Cast"},     {TaughtControl::MOVE, "Move"}};
        return names;
    }

    engine::Ref<engine::GameObject> dialogBox;
    bool playerInRange = false;
    bool showed = false;
    bool dontPopupAgain = false;
    bool startBlinking = false;
    float spriteBlinkingTimer = 0;
    const float spriteBlinkingMiniDuration = 0.1f;
    /// The on-screen button being taught; when empty, the one of `control` is found on the first frame.
    engine::Ref<BtnEventHandler> eventHandler;
    /// That button's image, which blinks; when empty, the button's own.
    engine::Ref<engine::Image> image;
    TaughtControl control = TaughtControl::NONE;
    /// The key or gamepad button shown in the dialog while the touch controls are hidden; it blinks
    /// with the button. `keyCap` with `keyLabel` shows the key; `padButton` shows the pad's glyph, or
    /// the plain pad button with `padLabel` for a button without one.
    engine::Ref<engine::GameObject> keyHint;
    engine::Ref<engine::GameObject> keyCap;
    engine::Ref<engine::Image> padButton;
    engine::Ref<engine::Text> keyLabel;
    engine::Ref<engine::Text> padLabel;

    static void Describe(engine::TypeBuilder<PopUpSystem>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    /// Shows the button's image steadily and ends the blinking.
    void StopBlinking();

private:
    void SpriteBlinkingEffect();
    void ShowDialog(bool show);
    bool TouchControlsShown() const;
    void FindTaughtButton();
    void ShowHint();

    // What the hint was last drawn for: redrawn when the device, the pad's layout or a binding changes.
    int hintDevice = -1, hintStyle = -1;
    unsigned hintBindings = 0;
    std::string plainPad;  // the pad button's own sprite, for buttons without a glyph
};
