/*
 * Runs the wait for a new key or button as a small state machine: StartWaiting records the
 * control, the device and the frame, Update polls for a press, and Finish ends the wait and
 * refreshes the page. waitingIndex is -1 when nothing is awaited. The frame numbers keep one press
 * from counting twice, both when a wait starts and when it ends.
 */
#include "game/ui/ControlsMenu.h"

#include <cctype>
#include <iterator>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/ui/PadGlyphs.h"

using Platformer::Options::Device;

namespace {

// Bounds every index into the control list; the label lists may be shorter, so ShowBindings checks
// their sizes separately.
constexpr int CONTROL_COUNT = static_cast<int>(std::size(Platformer::REBINDABLE_CONTROLS));

std::string KeyShown(const std::vector<std::string>& names) {
    if (names.empty()) return "-";
    std::string name = names.front();
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF. "space" becomes "Space".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// A pad's buttons by the names printed on the pad the player has: "A" or "Cross", "LB" or "L1".
std::string PadShown(const engine::Input& input, const std::vector<std::string>& names) {
    return names.empty() ? "-" : Platformer::UI::PadButtonLabel(input.padStyle(), names.front());
}

}  // namespace

void ControlsMenu::Describe(engine::TypeBuilder<ControlsMenu>& t) {
    t.Field("keyTexts", &ControlsMenu::keyTexts)
        .Field("padTexts", &ControlsMenu::padTexts)
        .Field("message", &ControlsMenu::message)
        .Method("RebindKey", &ControlsMenu::RebindKey)
        .Method("RebindPad", &ControlsMenu::RebindPad)
        .Method("ResetToDefaults", &ControlsMenu::ResetToDefaults);
}

void ControlsMenu::OnEnable() {
    // Drops a wait left over from when the page was last hidden, so it does not grab a press on
    // return.
    waitingIndex = -1;
    ShowBindings();
    Say("");
}

// Stays true for the rest of the frame in which Finish ran, although waiting() is already false. A
// press taken on frame 101 keeps the page busy through 101 and frees it on 102.
bool ControlsMenu::busy() const { return waiting() || tookPressAt == time().frameCount(); }

void ControlsMenu::RebindKey(int index) { StartWaiting(index, Device::KEYBOARD); }
void ControlsMenu::RebindPad(int index) { StartWaiting(index, Device::GAMEPAD); }

void ControlsMenu::StartWaiting(int index, Device device) {
    // The confirm press that binds a key (Space, Enter) also reaches the focused button: it must not
    // start waiting again.
    if (busy() || index < 0 || index >= CONTROL_COUNT) return;
    waitingIndex = index;
    waitingDevice = device;
    // Update ignores presses up to and including this frame, so the press that chose the button is
    // not bound: a wait begun on frame 100 first listens on 101.
    waitingSince = time().frameCount();
    // Remembered because the awaited press may also move the focus; Finish puts it back.
    if (auto* ui = engine().GetModule<engine::UiModule>()) focusBefore = ui->eventSystem().selected();
    const std::string control = Platformer::Options::ControlLabel(engine().input, Platformer::REBINDABLE_CONTROLS[index]);
    Say(device == Device::KEYBOARD ? "Press a key for " + control + " (Escape to cancel)"
                                   : "Press a gamepad button for " + control + " (Escape to cancel)");
}

void ControlsMenu::Update() {
    // A PlayStation pad picked up while the page shows: its buttons are named its way at once.
    if (static_cast<int>(engine().input.padStyle()) != shownStyle) ShowBindings();
    if (!waiting() || time().frameCount() <= waitingSince) return;
    engine::Input& input = engine().input;
    // Tested before the press is read and whichever device is awaited, so Escape cancels a gamepad
    // wait too and can never be bound from this page.
    if (input.keyDown() == "Escape" || input.GetDown(Platformer::Controls::BACK)) return Finish("");  // a phone's back cancels too
    const std::string& pressed = waitingDevice == Device::KEYBOARD ? input.keyDown() : input.padButtonDown();
    if (pressed.empty()) return;
    // Bound or refused, the wait ends here; after a refusal the player has to choose the button
    // again.
    const auto result = Platformer::Options::Rebind(input, engine().options(), Platformer::REBINDABLE_CONTROLS[waitingIndex],
                                                    waitingDevice, pressed);
    Finish(result.message);
}

void ControlsMenu::Finish(const std::string& text) {
    waitingIndex = -1;
    // Recorded even for a cancel, so busy() also covers the Escape press that ended the wait.
    tookPressAt = time().frameCount();
    ShowBindings();
    Say(text);
    // Arrow keys bound as keys also moved the focus; it goes back to the button that was chosen.
    if (auto* ui = engine().GetModule<engine::UiModule>()) ui->eventSystem().SetSelected(focusBefore.get());
}

void ControlsMenu::ResetToDefaults() {
    // Also keeps the press that has just been bound from setting off a reset in the same frame.
    if (busy()) return;
    const bool saved = Platformer::Options::ResetBindings(engine().input, engine().options());
    ShowBindings();
    Say(saved ? "Controls reset to defaults" : "The defaults could not be saved");
}

void ControlsMenu::ShowBindings() {
    const engine::Input& input = engine().input;
    // Noted on every refresh, so Update redraws only when the pad style differs from the one last
    // written.
    shownStyle = static_cast<int>(input.padStyle());
    for (int i = 0; i < CONTROL_COUNT; ++i) {
        const engine::Control control = Platformer::REBINDABLE_CONTROLS[i];
        // A missing or unset label is skipped, and the other labels are still filled.
        if (i < static_cast<int>(keyTexts.size()) && keyTexts[i])
            keyTexts[i]->text = KeyShown(Platformer::Options::BoundNames(input, control, Device::KEYBOARD));
        if (i < static_cast<int>(padTexts.size()) && padTexts[i])
            padTexts[i]->text = PadShown(input, Platformer::Options::BoundNames(input, control, Device::GAMEPAD));
    }
}

void ControlsMenu::Say(const std::string& text) {
    if (message) message->text = text;
}
