/*
 * Applies saved progress to the menu as it wakes. Awake passes each store key, with the controls
 * it governs, to one of two helpers: Unlock for the level buttons and their captions, ShowBestTime
 * for the time labels. Both helpers leave the scene's own look in place when the store has nothing
 * for them, and neither writes to the store.
 */
#include "game/ui/MainMenuController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MainMenuController::Describe(engine::TypeBuilder<MainMenuController>& t) {
    t.Field("levelTwoButton", &MainMenuController::levelTwoButton)
        .Field("levelThreeButton", &MainMenuController::levelThreeButton)
        .Field("levelFourButton", &MainMenuController::levelFourButton)
        .Field("level2Text", &MainMenuController::level2Text)
        .Field("level3Text", &MainMenuController::level3Text)
        .Field("level4Text", &MainMenuController::level4Text)
        .Field("level2TextInteractable", &MainMenuController::level2TextInteractable)
        .Field("level3TextInteractable", &MainMenuController::level3TextInteractable)
        .Field("level4TextInteractable", &MainMenuController::level4TextInteractable)
        .Field("level1TimeText", &MainMenuController::level1TimeText)
        .Field("level2TimeText", &MainMenuController::level2TimeText)
        .Field("level3TimeText", &MainMenuController::level3TimeText)
        .Field("level4TimeText", &MainMenuController::level4TimeText);
}

void MainMenuController::Awake() {
    // Each flag stands alone: a finished level 2 opens level 3 whatever level 1's flag says.
    Unlock("levelOneDone", levelTwoButton, level2Text, level2TextInteractable);
    Unlock("levelTwoDone", levelThreeButton, level3Text, level3TextInteractable);
    Unlock("levelThreeDone", levelFourButton, level4Text, level4TextInteractable);
    ShowBestTime("Tutorial_level_wintertime", level1TimeText);
    // The keys do not follow the level numbers in their names: "Second_level_wintertime" fills the
    // label of level 3, while level 2 takes its time from "CaveLeveltime".
    ShowBestTime("CaveLeveltime", level2TimeText);
    ShowBestTime("Second_level_wintertime", level3TimeText);
    ShowBestTime("DungeonLeveltime", level4TimeText);
}

void MainMenuController::Unlock(const char* doneKey, engine::Ref<engine::Button>& button, engine::Ref<engine::Image>& caption,
                                const std::string& unlockedSprite) {
    // A missing key reads as 0, and only exactly 1 unlocks. Nothing here locks a button, so a
    // locked level depends on the scene setting its button that way.
    if (engine().settings().GetInt(doneKey, 0) != 1) return;
    if (button) button->interactable = true;
    if (caption) caption->sprite = unlockedSprite;
}

void MainMenuController::ShowBestTime(const char* key, engine::Ref<engine::Text>& label) {
    const engine::SettingsStore& store = engine().settings();
    // Without a saved time the label keeps its text from the scene. The time is stored as a string
    // and shown as it is, with no formatting here.
    if (label && store.HasKey(key)) label->text = store.GetString(key, label->text);
}
