/*
 * Opens a modal notice over the menu when a scene load has failed. Awake asks the scene manager
 * for the failure and hands it to Show, which switches off the usable controls outside the panel
 * and remembers them in a list. Update then holds the focus on Back until Close switches those
 * same controls on again.
 */
#include "game/ui/LoadErrorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/ui/PanelMessage.h"

namespace {

// Walks up the parents from the object itself, so the root counts as within itself.
bool Within(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

void LoadErrorPanel::Describe(engine::TypeBuilder<LoadErrorPanel>& t) {
    t.Field("panel", &LoadErrorPanel::panel)
        .Field("title", &LoadErrorPanel::title)
        .Field("message", &LoadErrorPanel::message)
        .Field("back", &LoadErrorPanel::back)
        .Method("Close", &LoadErrorPanel::Close);
}

void LoadErrorPanel::Awake() {
    // Hiding comes first: Show pauses the menu only if it finds the panel closed.
    if (panel) panel->SetActive(false);
    if (auto failure = engine().sceneManager.TakeLoadFailure()) Show(failure->scene, failure->error);
}

bool LoadErrorPanel::IsOpen() const { return panel && panel->activeSelf(); }

void LoadErrorPanel::Show(const std::string& scene, const std::string& error) {
    // Leaves before any control is switched off, because Close does nothing without a panel and
    // could not give them back.
    if (!panel) {
        log().Warning("LoadErrorPanel: no panel to show that '" + scene + "' could not be loaded");
        return;
    }
    if (title) title->text = "\"" + scene + "\" could not be loaded";
    if (message) message->text = PanelMessage(error, MAX_MESSAGE);
    // A second Show while open only changes the text. Collecting again would empty the list and
    // miss the controls already switched off, so Close could not restore them.
    if (!IsOpen()) {
        // Everything else in the menu waits: no click or focus reaches it behind the panel.
        paused.clear();
        for (engine::Selectable* s : engine().activeScene().FindObjectsOfType<engine::Selectable>())
            if (s->interactable && !Within(s->gameObject(), *panel)) {
                s->interactable = false;
                // Only controls that were usable are listed, so one that was already off stays off
                // after Close.
                paused.emplace_back(s);
            }
    }
    panel->SetActive(true);
}

void LoadErrorPanel::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    for (engine::Ref<engine::Selectable>& s : paused)
        if (s) s->interactable = true;
    paused.clear();
    if (auto* ui = engine().GetModule<engine::UiModule>()) ui->eventSystem().SetSelected(nullptr);
}

void LoadErrorPanel::Update() {
    if (!IsOpen()) return;
    if (engine().input.GetButtonDown("Menu")) {
        // Returning here keeps the focus code below from selecting Back again after Close has
        // cleared the selection.
        Close();
        return;
    }
    // Keyboard and gamepad players land on Back at once.
    auto* ui = engine().GetModule<engine::UiModule>();
    if (ui && back && ui->eventSystem().selected() != back.get()) ui->eventSystem().SetSelected(back.get());
}
