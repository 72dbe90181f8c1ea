/*
 * Works out which key or pad button to show for one named control and writes it to the image and
 * label. Show runs every frame but rebuilds only when the last device, the pad style or the
 * bindings have changed.
 */
#include "game/ui/ControlHint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PadGlyphs.h"

namespace {

constexpr const char* KEY_CAP = "mechanisms/key";
constexpr const char* PLAIN_PAD = "mechanisms/pad";
// Dark letters on the pale key cap, pale ones on the dark pad button.
constexpr engine::Color ON_KEY{0.09f, 0.1f, 0.16f, 1}, ON_PAD{0.92f, 0.96f, 1, 1};

}  // namespace

void ControlHint::Describe(engine::TypeBuilder<ControlHint>& t) {
    t.Field("control", &ControlHint::control).Field("image", &ControlHint::image).Field("label", &ControlHint::label);
}

void ControlHint::Start() {
    engine::Control c;
    // An unknown name is reported once here; Show then finds no names for it and keeps the hint
    // hidden.
    if (!engine().input.ParseControl(control, c)) log().Warning("ControlHint: '" + gameObject().name() + "' names no control '" + control + "'");
    Show();
}

void ControlHint::Update() { Show(); }

void ControlHint::Show() {
    const engine::Input& input = engine().input;
    const engine::InputDevice device = input.lastDevice();
    const int style = static_cast<int>(input.padStyle());
    // These three values are the whole test: a change to `control` alone shows only after one of
    // them changes too.
    if (static_cast<int>(device) == shownDevice && style == shownStyle && input.bindingGeneration() == shownBindings) return;
    shownDevice = static_cast<int>(device);
    shownStyle = style;
    shownBindings = input.bindingGeneration();

    engine::Control c;
    const bool known = input.ParseControl(control, c);
    const bool pad = device == engine::InputDevice::GAMEPAD;
    // A handheld counts as touch until a gamepad is the last device used, so a keyboard on it
    // brings up no hint.
    const bool touch = device == engine::InputDevice::TOUCH || (input.isHandheld() && !pad);
    // Only the first bound name is shown, even when the control has several.
    const std::vector<std::string> names = !known ? std::vector<std::string>{} : pad ? input.PadButtonsOf(c) : input.KeysOf(c);
    const bool shown = !touch && !names.empty();
    std::string sprite = KEY_CAP, text = shown ? names.front() : std::string();
    engine::Color color = ON_KEY;
    if (shown && pad) {
        sprite = Platformer::UI::PadGlyph(input.padStyle(), names.front());
        // The glyph already pictures the button, so text is written only when there is no glyph,
        // and then over the plain pad sprite.
        text = sprite.empty() ? Platformer::UI::PadButtonLabel(input.padStyle(), names.front()) : std::string();
        if (sprite.empty()) sprite = PLAIN_PAD;
        color = ON_PAD;
    }
    if (image) {
        image->sprite = sprite;
        image->SetEnabled(shown);
    }
    if (label) {
        label->text = text;
        label->color = color;
        label->SetEnabled(shown);
    }
}
