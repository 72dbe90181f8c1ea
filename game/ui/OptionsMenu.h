// OptionsMenu: the options screen over the main menu or a level. Opening it stops game time (in a
// level it is the pause) and hides what it covers; its sliders and buttons change the options in
// force, each change saved at once; Back (or the menu key) closes it and puts everything back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Selectable;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::Mechanics {
class PlayerController;
}

class OptionsMenu : public engine::Behaviour {
public:
    /// The two pages: the options, and the controls (their own behaviour, ControlsMenu).
    engine::Ref<engine::GameObject> optionsPage;
    engine::Ref<engine::GameObject> controlsPage;
    /// Names (or paths) of the objects hidden while the screen is open (the menu or the controls it
    /// covers), shown again on close. Names, because in a level they live outside the screen's prefab.
    std::vector<std::string> hideWhileOpen;
    engine::Ref<engine::Slider> masterSlider, musicSlider, effectsSlider;
    /// The values shown on the option buttons ("On", "4x  1280x720").
    engine::Ref<engine::Text> fullscreenText, windowScaleText, vsyncText, screenJoltText, frameTimeText, vibrationText;
    /// Focus on opening each page, for keyboard and gamepad.
    engine::Ref<engine::Selectable> optionsFocus, controlsFocus;
    /// The button that opened the screen gets the focus back on close.
    engine::Ref<engine::Selectable> returnFocus;

    static void Describe(engine::TypeBuilder<OptionsMenu>& t);

    void Start() override;
    void Update() override;

    void Open();
    void Close();
    bool isOpen() const { return open; }
    /// Open, or closed by the menu key this frame: that press was the screen's, not the level's.
    bool OwnsMenuKey() const;
    void ShowControls();
    void ShowOptions();

    void ToggleFullscreen();
    void NextWindowScale();
    void PreviousWindowScale();
    void ToggleVsync();
    void ToggleScreenJolt();
    void ToggleFrameTime();
    void ToggleVibration();

    /// "On" / "Off"; "4x  1280x720".
    static std::string OnOff(bool on);
    static std::string WindowScaleLabel(int scale);

private:
    template <class F>
    void Change(F&& edit);
    void ShowValues();
    void Focus(engine::Selectable* selectable);

    bool open = false;
    bool showingValues = false;  // sliders being set from the options, not by the player
    float timeScaleBefore = 1;
    long closedAt = -1;
    std::vector<engine::Ref<engine::GameObject>> hidden;  // what Open hid, for Close to show
    // The level's player, whose keys Open switched off (confirm is also jump), for Close to give back.
    engine::Ref<Platformer::Mechanics::PlayerController> pausedPlayer;
};
