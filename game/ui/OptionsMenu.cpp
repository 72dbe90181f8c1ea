/*
 * Runs the options screen and keeps its controls in step with the options module. Update reads the
 * keys and either opens the screen, goes back a page or closes it. Open records what it changes
 * (time scale, hidden objects, the player's control) and Close puts exactly that back, so the two
 * must stay a pair. Edits from buttons and sliders go through Change, which hands the module a new
 * set of options and then calls ShowValues to redraw from what the module holds.
 */
#include "game/ui/OptionsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/options/OptionsModule.h"
#include "game/shop/ShopManager.h"
#include "game/ui/ControlsMenu.h"

using Platformer::Options::GameOptions;
using Platformer::Options::OptionsModule;

void OptionsMenu::Describe(engine::TypeBuilder<OptionsMenu>& t) {
    t.Field("optionsPage", &OptionsMenu::optionsPage)
        .Field("controlsPage", &OptionsMenu::controlsPage)
        .Field("hideWhileOpen", &OptionsMenu::hideWhileOpen)
        .Field("masterSlider", &OptionsMenu::masterSlider)
        .Field("musicSlider", &OptionsMenu::musicSlider)
        .Field("effectsSlider", &OptionsMenu::effectsSlider)
        .Field("fullscreenText", &OptionsMenu::fullscreenText)
        .Field("windowScaleText", &OptionsMenu::windowScaleText)
        .Field("vsyncText", &OptionsMenu::vsyncText)
        .Field("screenJoltText", &OptionsMenu::screenJoltText)
        .Field("frameTimeText", &OptionsMenu::frameTimeText)
        .Field("vibrationText", &OptionsMenu::vibrationText)
        .Field("optionsFocus", &OptionsMenu::optionsFocus)
        .Field("controlsFocus", &OptionsMenu::controlsFocus)
        .Field("returnFocus", &OptionsMenu::returnFocus)
        .Method("Open", &OptionsMenu::Open)
        .Method("Close", &OptionsMenu::Close)
        .Method("ShowControls", &OptionsMenu::ShowControls)
        .Method("ShowOptions", &OptionsMenu::ShowOptions)
        .Method("ToggleFullscreen", &OptionsMenu::ToggleFullscreen)
        .Method("NextWindowScale", &OptionsMenu::NextWindowScale)
        .Method("PreviousWindowScale", &OptionsMenu::PreviousWindowScale)
        .Method("ToggleVsync", &OptionsMenu::ToggleVsync)
        .Method("ToggleScreenJolt", &OptionsMenu::ToggleScreenJolt)
        .Method("ToggleFrameTime", &OptionsMenu::ToggleFrameTime)
        .Method("ToggleVibration", &OptionsMenu::ToggleVibration);
}

std::string OptionsMenu::OnOff(bool on) { return on ? "On" : "Off"; }

std::string OptionsMenu::WindowScaleLabel(int scale) {
    // Both sides grow from 320 by 180, so scale 3 gives "3x  960x540".
    return std::to_string(scale) + "x  " + std::to_string(320 * scale) + "x" + std::to_string(180 * scale);
}

void OptionsMenu::Start() {
    // The pointer to member lets one lambda serve all three sliders. The inner listener captures
    // it by value, because it runs long after this call has returned.
    auto listen = [this](engine::Slider* slider, float GameOptions::*field) {
        if (!slider) return;
        slider->AddValueListener([this, field](float value) {
            // Values written by ShowValues are ignored here; otherwise filling a slider would call
            // Change, which calls ShowValues again.
            if (!showingValues) Change([&](GameOptions& o) { o.*field = value; });
        });
    };
    listen(masterSlider.get(), &GameOptions::masterVolume);
    listen(musicSlider.get(), &GameOptions::musicVolume);
    listen(effectsSlider.get(), &GameOptions::effectsVolume);
    ShowValues();
}

void OptionsMenu::Update() {
    const engine::Input& input = engine().input;
    namespace C = Platformer::Controls;
    if (!open) {
        // The platform's pause (focus lost, gamepad pulled out, the app sent away) and a phone's back
        // button only pause a level, never a menu; an open shop takes the back button itself.
        const bool inLevel = Platformer::Mechanics::GameController::Instance.get() != nullptr;
        // The shop is looked for only on the frame the back button went down.
        const auto shopOpen = [&] {
            const auto* shop = engine().FindComponentWithTag<ShopManager>("ShopCanvas");
            return shop && shop->isOpen();
        };
        const bool backPauses = inLevel && input.GetDown(C::BACK) && !shopOpen();
        if (input.GetDown(C::OPTIONS) || (input.pauseRequested() && inLevel) || backPauses) Open();
        // Ends the update here, so the options key that opened the screen is not read again below
        // as a press to close it.
        return;
    }
    if (!input.GetDown(C::MENU) && !input.GetDown(C::OPTIONS) && !input.GetDown(C::BACK)) return;
    // The menu key goes back one page; a control waiting for its new key keeps it.
    const auto* controls = controlsPage ? controlsPage->GetComponent<ControlsMenu>() : nullptr;
    // Without this check, pressing the menu key as the new binding would also leave the page.
    if (controls && controls->busy()) return;
    // From the controls page it takes two presses to leave: the first returns to the options, the
    // second closes the screen.
    if (controlsPage && controlsPage->activeSelf()) ShowOptions();
    else Close();
}

void OptionsMenu::Open() {
    // A second Open would record the stopped time scale of 0 as the one to restore and empty the
    // list of hidden objects, so Close would leave the game frozen and those objects hidden.
    if (open) return;
    open = true;
    // In a level the screen is the pause: game time stands still until it closes.
    timeScaleBefore = time().timeScale;
    // The old scale is saved just before this, and Close restores that value rather than 1: a game
    // running at 0.5 goes back to 0.5.
    engine().time.timeScale = 0;
    hidden.clear();
    for (const std::string& name : hideWhileOpen) {
        engine::GameObject* object = engine().Find(name);
        if (!object) continue;  // already hidden (a shop's canvas), or not in this scene
        object->SetActive(false);
        hidden.emplace_back(*object);
    }
    // Game time stops but Update goes on: without this, the Space that confirms a choice would jump.
    pausedPlayer.Reset();
    if (const auto& controller = Platformer::Mechanics::GameController::Instance) {
        auto* player = controller->playerController.get();
        // Only a player who had control is remembered. One whose control was already off stays
        // that way after Close, instead of getting it back too early.
        if (player && player->controlEnabled) {
            player->controlEnabled = false;
            pausedPlayer = player;
        }
    }
    ShowOptions();
}

// Makes the answer independent of update order. If this screen closes on frame 500 and LeaveOnBack
// updates later in that frame, closedAt still equals 500 and the game is not left; on frame 501 a
// new press counts again.
bool OptionsMenu::OwnsMenuKey() const { return open || closedAt == time().frameCount(); }

void OptionsMenu::Close() {
    if (!open) return;
    open = false;
    closedAt = time().frameCount();
    if (optionsPage) optionsPage->SetActive(false);
    if (controlsPage) controlsPage->SetActive(false);
    // An object that no longer exists by now is skipped.
    for (auto& object : hidden)
        if (object) object->SetActive(true);
    hidden.clear();
    // Nothing can have changed the player's control meanwhile: with game time stopped no event falls due.
    if (auto* player = pausedPlayer.get()) player->controlEnabled = true;
    pausedPlayer.Reset();
    engine().time.timeScale = timeScaleBefore;
    // Focus comes last, when the covered objects are active again, since the button that opened
    // the screen may be among them.
    Focus(returnFocus.get());
}

// Serves both the opening of the screen and the return from the controls page, so the values are
// read afresh each time the page appears.
void OptionsMenu::ShowOptions() {
    if (controlsPage) controlsPage->SetActive(false);
    if (optionsPage) optionsPage->SetActive(true);
    ShowValues();
    Focus(optionsFocus.get());
}

// No ShowValues is needed here: the sliders and labels it fills are refreshed by ShowOptions on
// the way back.
void OptionsMenu::ShowControls() {
    if (optionsPage) optionsPage->SetActive(false);
    if (controlsPage) controlsPage->SetActive(true);
    Focus(controlsFocus.get());
}

void OptionsMenu::ToggleFullscreen() { Change([](GameOptions& o) { o.fullscreen = !o.fullscreen; }); }
void OptionsMenu::ToggleVsync() { Change([](GameOptions& o) { o.vsync = !o.vsync; }); }
void OptionsMenu::ToggleScreenJolt() { Change([](GameOptions& o) { o.screenJolt = !o.screenJolt; }); }
void OptionsMenu::ToggleFrameTime() { Change([](GameOptions& o) { o.showFrameTime = !o.showFrameTime; }); }
void OptionsMenu::ToggleVibration() { Change([](GameOptions& o) { o.vibration = !o.vibration; }); }

// The sizes go round: past the largest comes the smallest.
void OptionsMenu::NextWindowScale() {
    Change([](GameOptions& o) {
        // Comparing with >= also brings a size above the largest back into range.
        o.windowScale = o.windowScale >= GameOptions::MAX_WINDOW_SCALE ? GameOptions::MIN_WINDOW_SCALE : o.windowScale + 1;
    });
}

void OptionsMenu::PreviousWindowScale() {
    Change([](GameOptions& o) {
        // The same step in reverse: the smallest size, or one below it, goes to the largest.
        o.windowScale = o.windowScale <= GameOptions::MIN_WINDOW_SCALE ? GameOptions::MAX_WINDOW_SCALE : o.windowScale - 1;
    });
}

// The template can be defined here, after its first use, because it is private and its callers are
// all in this file.
template <class F>
void OptionsMenu::Change(F&& edit) {
    auto* module = engine().GetModule<OptionsModule>();
    if (!module) return;
    // Edits a copy of the whole set, so the options that the edit does not touch keep their
    // current values when the module takes it.
    GameOptions next = module->current();
    edit(next);
    module->Set(next);
    // Reads the values back from the module instead of showing the edited copy, so the screen
    // shows the options in force.
    ShowValues();
}

void OptionsMenu::ShowValues() {
    const auto* module = engine().GetModule<OptionsModule>();
    // Without the module the page still fills, with the defaults of GameOptions.
    const GameOptions o = module ? module->current() : GameOptions{};
    // The flag must cover all three slider writes. It matters during a drag too: the slider's
    // listener calls Change, which ends up here and sets that same slider again. The labels below
    // have no listeners, so they are written after the flag is cleared.
    showingValues = true;
    if (masterSlider) masterSlider->SetValue(o.masterVolume);
    if (musicSlider) musicSlider->SetValue(o.musicVolume);
    if (effectsSlider) effectsSlider->SetValue(o.effectsVolume);
    showingValues = false;
    // A label that is not set is skipped, so a scene may leave out some of the rows.
    auto show = [](engine::Text* label, const std::string& text) {
        if (label) label->text = text;
    };
    show(fullscreenText.get(), OnOff(o.fullscreen));
    show(windowScaleText.get(), WindowScaleLabel(o.windowScale));
    show(vsyncText.get(), OnOff(o.vsync));
    show(screenJoltText.get(), OnOff(o.screenJolt));
    show(frameTimeText.get(), OnOff(o.showFrameTime));
    show(vibrationText.get(), OnOff(o.vibration));
}

// An unset focus target arrives as null and is passed on rather than skipped.
void OptionsMenu::Focus(engine::Selectable* selectable) {
    if (auto* ui = engine().GetModule<engine::UiModule>()) ui->eventSystem().SetSelected(selectable);
}
