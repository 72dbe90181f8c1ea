// MainMenuController: opens the level buttons that saved progress has earned and shows each level's
// best time. It reads the store once, when the menu scene is created.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class Image;
class Text;
}  // namespace engine

class MainMenuController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> levelTwoButton, levelThreeButton, levelFourButton;
    engine::Ref<engine::Image> level2Text, level3Text, level4Text;
    /// The unlocked look of each caption ("<atlas>/<sprite>").
    std::string level2TextInteractable, level3TextInteractable, level4TextInteractable;
    engine::Ref<engine::Text> level1TimeText, level2TimeText, level3TimeText, level4TimeText;

    static void Describe(engine::TypeBuilder<MainMenuController>& t);

    void Awake() override;

private:
    void Unlock(const char* doneKey, engine::Ref<engine::Button>& button, engine::Ref<engine::Image>& caption,
                const std::string& unlockedSprite);
    void ShowBestTime(const char* key, engine::Ref<engine::Text>& label);
};
