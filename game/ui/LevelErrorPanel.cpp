/*
 * Puts a shortened form of the level loader's error on the panel and the whole text in the log,
 * which gets it even when the panel or label is unset.
 */
#include "game/ui/LevelErrorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadErrorPanel.h"
#include "game/ui/PanelMessage.h"

void LevelErrorPanel::Describe(engine::TypeBuilder<LevelErrorPanel>& t) {
    t.Field("panel", &LevelErrorPanel::panel).Field("message", &LevelErrorPanel::message).Method("Hide", &LevelErrorPanel::Hide);
}

void LevelErrorPanel::Show(const std::string& text) {
    if (message)
        message->text = "Cannot read the level:\n" + PanelMessage(text, LoadErrorPanel::MAX_MESSAGE) + "\n\nFix it and press F5 to read it again.";
    if (panel) panel->SetActive(true);
    log().Error("level: " + text);
}

void LevelErrorPanel::Hide() {
    if (panel) panel->SetActive(false);
}

bool LevelErrorPanel::IsShown() const { return panel && panel->activeSelf(); }

// Reads the label back, so the result includes the heading and the F5 hint; hiding the panel
// empties it without clearing the label.
std::string LevelErrorPanel::Shown() const { return IsShown() && message ? message->text : std::string(); }
