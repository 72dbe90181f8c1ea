/*
 * Shows one message panel in two forms, both through Open. The closable form records and disables
 * the scene's usable controls outside the panel, and Close enables exactly those again. The other
 * form leaves the controls alone and offers no Back. While a closable panel is up, Update listens
 * for the menu and back controls and holds the focus on Back.
 */
#include "game/ui/ErrorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/ui/PanelMessage.h"

namespace {

// Walks up from the object itself, so the root counts as being within itself.
bool Within(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

void ErrorPanel::Describe(engine::TypeBuilder<ErrorPanel>& t) {
    t.Field("panel", &ErrorPanel::panel)
        .Field("title", &ErrorPanel::title)
        .Field("message", &ErrorPanel::message)
        .Field("back", &ErrorPanel::back)
        .Field("showsLoadFailure", &ErrorPanel::showsLoadFailure)
        .Method("Close", &ErrorPanel::Close);
}

void ErrorPanel::Awake() {
    // Hidden before any failure is shown, since hiding it afterwards would close the notice just
    // opened.
    if (panel) panel->SetActive(false);
    // Returns before TakeLoadFailure, so a panel without this flag does not take the failure meant
    // for another.
    if (!showsLoadFailure) return;
    if (auto failure = engine().sceneManager.TakeLoadFailure()) ShowLoadFailure(failure->scene, failure->error);
}

bool ErrorPanel::IsOpen() const { return panel && panel->activeSelf(); }

// closedAt covers the rest of the closing frame, when IsOpen() is already false but the same key
// press can still be read by others.
bool ErrorPanel::OwnsMenuKey() const { return IsOpen() || closedAt == time().frameCount(); }

std::string ErrorPanel::Shown() const { return IsOpen() && message ? message->text : std::string(); }

void ErrorPanel::ShowLoadFailure(const std::string& scene, const std::string& error) {
    // The true makes it closable: Back is shown, the backdrop drawn and the other controls paused.
    Open("\"" + scene + "\" could not be loaded", PanelMessage(error, MAX_MESSAGE), true);
}

void ErrorPanel::ShowLevelError(const std::string& error) {
    Open("Cannot read the level", PanelMessage(error, MAX_MESSAGE) + "\n\nFix it and press F5 to read it again.", false);
    log().Error("level: " + error);
}

void ErrorPanel::Open(const std::string& heading, const std::string& text, bool closable) {
    if (!panel) {
        log().Warning("ErrorPanel: no panel to show: " + text);
        return;
    }
    if (title) title->text = heading;
    if (message) message->text = text;
    if (back) back->gameObject().SetActive(closable);
    // The menu waits, dimmed, behind its notice; a designer's level plays on in plain sight around its own.
    if (auto* backdrop = panel->GetComponent<engine::Image>()) backdrop->SetEnabled(closable);
    // A second message while the panel is open must not rebuild the list: the controls are already
    // disabled, so the scan would miss them and Close could not enable them again.
    if (closable && !IsOpen()) {
        // Everything else waits: no click or focus reaches it behind the panel.
        paused.clear();
        for (engine::Selectable* s : engine().activeScene().FindObjectsOfType<engine::Selectable>())
            if (s->interactable && !Within(s->gameObject(), *panel)) {
                // Only controls that were usable are changed and listed, so Close does not enable
                // one that was disabled beforehand.
                s->interactable = false;
                paused.emplace_back(s);
            }
    }
    // Comes after the pausing, because the test above relies on IsOpen() still being false on a
    // first opening.
    panel->SetActive(true);
}

void ErrorPanel::Close() {
    // Without this a repeated call would stamp closedAt again and clear the focus for no reason.
    if (!IsOpen()) return;
    panel->SetActive(false);
    closedAt = time().frameCount();
    for (engine::Ref<engine::Selectable>& s : paused)
        if (s) s->interactable = true;
    paused.clear();
    // Takes the focus off Back, which has just been hidden with the panel.
    if (auto* ui = engine().GetModule<engine::UiModule>()) ui->eventSystem().SetSelected(nullptr);
}

void ErrorPanel::Update() {
    // Without Back (a designer's level) only a read that works takes the panel away.
    if (!IsOpen() || !back || !back->gameObject().activeSelf()) return;
    const engine::Input& input = engine().input;
    if (input.GetButtonDown("Menu") || input.GetDown(Platformer::Controls::BACK)) {
        Close();
        return;
    }
    // Keyboard and gamepad players land on Back at once.
    auto* ui = engine().GetModule<engine::UiModule>();
    // Repeated each frame, so focus that strays elsewhere returns to Back while the panel is open.
    if (ui && ui->eventSystem().selected() != back.get()) ui->eventSystem().SetSelected(back.get());
}
