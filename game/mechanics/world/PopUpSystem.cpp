/*
 * Shows a tutorial dialog while the player is inside a trigger, and blinks the on-screen button it
 * teaches until that button is pressed or the player leaves. Start finds the button and its image
 * and fills in the key and pad labels; the trigger callbacks set flags that Update turns into the
 * dialog, the blink and the hint. The image's enabled flag is shared: the blink toggles it and the
 * key hint follows it, so both flash together.
 */
#include "game/mechanics/world/PopUpSystem.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/ui/AttackHandler.h"
#include "game/ui/BtnEventHandler.h"
#include "game/ui/DropHandler.h"
#include "game/ui/JumpHandler.h"
#include "game/ui/PadGlyphs.h"

namespace {

// MOVE gives only the right-hand control; ShowHint adds the left one. NONE would fall into the
// default with DROP, so ShowHint returns before asking for it.
engine::Control ControlOf(PopUpSystem::TaughtControl taught) {
    using Taught = PopUpSystem::TaughtControl;
    namespace C = Platformer::Controls;
    switch (taught) {
        case Taught::ATTACK: return C::ATTACK;
        case Taught::JUMP: return C::JUMP;
        case Taught::CAST: return C::CAST;
        case Taught::MOVE: return C::RIGHT;
        default: return C::DROP;
    }
}

// Gives the first handler found as its base type, or null when the scene has none, which leaves
// the pop-up without a button to blink.
template <class Handler>
BtnEventHandler* FirstOf(const engine::Scene& scene) {
    std::vector<Handler*> found = scene.FindObjectsOfType<Handler>();
    return found.empty() ? nullptr : found.front();
}

// The first key bound to the control, by the platform's key name ("J", "Space").
std::string KeyName(const engine::Input& input, engine::Control control) {
    const std::vector<std::string> keys = input.KeysOf(control);
    return keys.empty() ? std::string() : keys.front();
}

// Gives an empty name when the control has no pad button bound.
std::string PadButtonName(const engine::Input& input, engine::Control control) {
    const std::vector<std::string> buttons = input.PadButtonsOf(control);
    return buttons.empty() ? std::string() : buttons.front();
}

}  // namespace

void PopUpSystem::Describe(engine::TypeBuilder<PopUpSystem>& t) {
    t.Field("dialogBox", &PopUpSystem::dialogBox)
        .Field("dontPopupAgain", &PopUpSystem::dontPopupAgain)
        .Field("eventHandler", &PopUpSystem::eventHandler)
        .Field("image", &PopUpSystem::image)
        .Field("control", &PopUpSystem::control)
        .Field("keyHint", &PopUpSystem::keyHint)
        .Field("keyCap", &PopUpSystem::keyCap)
        .Field("padButton", &PopUpSystem::padButton)
        .Field("keyLabel", &PopUpSystem::keyLabel)
        .Field("padLabel", &PopUpSystem::padLabel)
        .Method("StopBlinking", &PopUpSystem::StopBlinking);
}

void PopUpSystem::Start() {
    FindTaughtButton();
    // The level's own sprite must be kept before ShowHint runs, because ShowHint may replace it
    // with a glyph and needs the original to fall back on.
    if (padButton) plainPad = padButton->sprite;
    ShowHint();
}

// The key while the keyboard (or mouse) was played last, the pad's button once a pad was, each as
// the player has bound it. A pop-up that teaches no control keeps the labels its level gave it.
void PopUpSystem::ShowHint() {
    const engine::Input& input = engine().input;
    const bool pad = input.lastDevice() == engine::InputDevice::GAMEPAD;
    const int device = pad ? 1 : 0, style = static_cast<int>(input.padStyle());
    // Update calls this each frame, so the labels are rebuilt only when the device, the pad style
    // or the bindings have changed since the last pass.
    if (device == hintDevice && style == hintStyle && input.bindingGeneration() == hintBindings) return;
    hintDevice = device;
    hintStyle = style;
    hintBindings = input.bindingGeneration();
    if (keyCap) keyCap->SetActive(!pad);
    if (padButton) padButton->gameObject().SetActive(pad);
    // The key cap and the pad button are already switched by now, so a pop-up that teaches no
    // control still shows the one that fits the device.
    if (control == TaughtControl::NONE) return;
    namespace C = Platformer::Controls;
    std::string key = KeyName(input, ControlOf(control));
    std::string button = PadButtonName(input, ControlOf(control));
    std::string glyph = Platformer::UI::PadGlyph(input.padStyle(), button);
    // Moving takes two keys: with left on "A" and right on "D" the label reads "A / D". On a pad
    // the stick stands in for whatever button was looked up.
    if (control == TaughtControl::MOVE) {
        key = KeyName(input, C::LEFT) + " / " + key;
        button = "leftx";
        glyph = Platformer::UI::MOVE_GLYPH;
    }
    if (keyLabel) keyLabel->text = key;
    // With a glyph the picture names the button and the text is emptied; without one the plain
    // sprite returns and the text names it.
    if (padButton) padButton->sprite = glyph.empty() ? plainPad : glyph;
    if (padLabel) padLabel->text = glyph.empty() ? Platformer::UI::PadButtonLabel(input.padStyle(), button) : std::string();
}

void PopUpSystem::FindTaughtButton() {
    // A handler set in the level wins over the search, and so does an image further down.
    if (!eventHandler && control != TaughtControl::NONE) {
        const engine::Scene& scene = gameObject().scene();
        switch (control) {
            case TaughtControl::ATTACK: eventHandler = FirstOf<AttackHandler>(scene); break;
            case TaughtControl::JUMP: eventHandler = FirstOf<JumpHandler>(scene); break;
            case TaughtControl::DROP: eventHandler = FirstOf<DropHandler>(scene); break;
            // No latched on-screen button teaches these: the fireball button fires at once, the stick steers.
            case TaughtControl::CAST:
            case TaughtControl::MOVE:
            case TaughtControl::NONE: break;
        }
    }
    if (!image && eventHandler) image = eventHandler->gameObject().GetComponent<engine::Image>();
}

void PopUpSystem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Clears a press made before the player arrived, which would otherwise end the blinking on its
    // first frame.
    if (eventHandler) eventHandler->btnPressed = false;
    playerInRange = true;
    startBlinking = true;
}

void PopUpSystem::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    playerInRange = false;
    if (eventHandler) eventHandler->btnPressed = false;
    StopBlinking();
    // Marked on leaving, not on entering, so the dialog stays up for the whole first visit.
    if (dontPopupAgain) showed = true;
}

void PopUpSystem::Update() {
    // On a repeat visit with dontPopupAgain neither branch runs, and the dialog stays as the last
    // frame out of range left it.
    if (!playerInRange) ShowDialog(false);
    else if (!(showed && dontPopupAgain)) ShowDialog(true);

    if (eventHandler && image && startBlinking) {
        SpriteBlinkingEffect();
        if (eventHandler->btnPressed) StopBlinking();
    }
    // On phones the on-screen button itself blinks; the key drawn in the dialog is for the others.
    ShowHint();
    if (keyHint) {
        // Without an image there is nothing to blink with, so the hint stays steadily lit.
        const bool lit = !image || image->enabled();
        keyHint->SetActive(!TouchControlsShown() && lit);
    }
}

// Uses image and eventHandler unchecked, so the caller must test both first. The timer restarts
// from zero at each flip, so a long frame flips the image once, not several times.
void PopUpSystem::SpriteBlinkingEffect() {
    spriteBlinkingTimer += time().deltaTime();
    if (spriteBlinkingTimer >= spriteBlinkingMiniDuration) {
        spriteBlinkingTimer = 0;
        image->SetEnabled(!image->enabled());
    }
    // The press may come while the image is off, so it is switched back on as the blinking ends.
    if (eventHandler->btnPressed) {
        startBlinking = false;
        image->SetEnabled(true);
    }
}

// Leaves the image visible whatever phase the blink was in, and clears the timer so the next blink
// starts with a full interval.
void PopUpSystem::StopBlinking() {
    if (image) image->SetEnabled(true);
    startBlinking = false;
    spriteBlinkingTimer = 0;
}

void PopUpSystem::ShowDialog(bool show) {
    // Update asks on every frame; returning when nothing changes keeps the sound to the moment the
    // dialog goes from hidden to shown.
    if (!dialogBox || dialogBox->activeSelf() == show) return;
    dialogBox->SetActive(show);
    if (!show) return;
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->Play();
}

// The button counts as shown only when its canvas is enabled and its whole chain of parents is
// active. With no handler the answer is false, so the key hint may appear.
bool PopUpSystem::TouchControlsShown() const {
    if (!eventHandler) return false;
    const engine::Canvas* canvas = eventHandler->gameObject().GetComponentInParent<engine::Canvas>();
    return canvas && canvas->enabled() && eventHandler->gameObject().activeInHierarchy();
}
