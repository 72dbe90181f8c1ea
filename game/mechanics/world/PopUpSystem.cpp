#include "game/mechanics/world/PopUpSystem.h"

#include <cctype>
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

namespace {

engine::Control ControlOf(PopUpSystem::TaughtControl taught) {
    using Taught = PopUpSystem::TaughtControl;
    namespace C = Platformer::Controls;
    return taught == Taught::ATTACK ? C::ATTACK : taught == Taught::JUMP ? C::JUMP : C::DROP;
}

template <class Handler>
BtnEventHandler* FirstOf(const engine::Scene& scene) {
    std::vector<Handler*> found = scene.FindObjectsOfType<Handler>();
    return found.empty() ? nullptr : found.front();
}

// The first key bound to the control, by the platform's key name ("J", "Space").
std::string KeyName(const engine::Input& input, engine::Control control) {
    for (const auto& binding : input.keyBindings())
        if (binding.control == control) return binding.name;
    return {};
}

// The first gamepad button bound to it, the way the button is printed on a pad.
std::string PadName(const engine::Input& input, engine::Control control) {
    for (const auto& binding : input.padButtonBindings()) {
        if (binding.control != control) continue;
        const std::string& name = binding.name;
        if (name == "dpup") return "D-pad \u2191";
        if (name == "dpdown") return "D-pad \u2193";
        if (name == "dpleft") return "D-pad \u2190";
        if (name == "dpright") return "D-pad \u2192";
        if (name == "leftshoulder") return "LB";
        if (name == "rightshoulder") return "RB";
        std::string printed = name;
        printed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(printed[0])));
        return printed;
    }
    return {};
}

}  // namespace

void PopUpSystem::Describe(engine::TypeBuilder<PopUpSystem>& t) {
    t.Field("dialogBox", &PopUpSystem::dialogBox)
        .Field("dontPopupAgain", &PopUpSystem::dontPopupAgain)
        .Field("eventHandler", &PopUpSystem::eventHandler)
        .Field("image", &PopUpSystem::image)
        .Field("control", &PopUpSystem::control)
        .Field("keyHint", &PopUpSystem::keyHint)
        .Field("keyLabel", &PopUpSystem::keyLabel)
        .Field("padLabel", &PopUpSystem::padLabel)
        .Method("StopBlinking", &PopUpSystem::StopBlinking);
}

void PopUpSystem::Start() {
    FindTaughtButton();
    if (control == TaughtControl::NONE) return;
    const engine::Input& input = engine().input;
    if (keyLabel) keyLabel->text = KeyName(input, ControlOf(control));
    if (padLabel) padLabel->text = PadName(input, ControlOf(control));
}

void PopUpSystem::FindTaughtButton() {
    if (!eventHandler && control != TaughtControl::NONE) {
        const engine::Scene& scene = gameObject().scene();
        switch (control) {
            case TaughtControl::ATTACK: eventHandler = FirstOf<AttackHandler>(scene); break;
            case TaughtControl::JUMP: eventHandler = FirstOf<JumpHandler>(scene); break;
            case TaughtControl::DROP: eventHandler = FirstOf<DropHandler>(scene); break;
            case TaughtControl::NONE: break;
        }
    }
    if (!image && eventHandler) image = eventHandler->gameObject().GetComponent<engine::Image>();
}

void PopUpSystem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (eventHandler) eventHandler->btnPressed = false;
    playerInRange = true;
    startBlinking = true;
}

void PopUpSystem::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    playerInRange = false;
    if (eventHandler) eventHandler->btnPressed = false;
    StopBlinking();
    if (dontPopupAgain) showed = true;
}

void PopUpSystem::Update() {
    if (!playerInRange) ShowDialog(false);
    else if (!(showed && dontPopupAgain)) ShowDialog(true);

    if (eventHandler && image && startBlinking) {
        SpriteBlinkingEffect();
        if (eventHandler->btnPressed) StopBlinking();
    }
    // On phones the on-screen button itself blinks; the key drawn in the dialog is for the others.
    if (keyHint) {
        const bool lit = !image || image->enabled();
        keyHint->SetActive(!TouchControlsShown() && lit);
    }
}

void PopUpSystem::SpriteBlinkingEffect() {
    spriteBlinkingTimer += time().deltaTime();
    if (spriteBlinkingTimer >= spriteBlinkingMiniDuration) {
        spriteBlinkingTimer = 0;
        image->SetEnabled(!image->enabled());
    }
    if (eventHandler->btnPressed) {
        startBlinking = false;
        image->SetEnabled(true);
    }
}

void PopUpSystem::StopBlinking() {
    if (image) image->SetEnabled(true);
    startBlinking = false;
    spriteBlinkingTimer = 0;
}

void PopUpSystem::ShowDialog(bool show) {
    if (!dialogBox || dialogBox->activeSelf() == show) return;
    dialogBox->SetActive(show);
    if (!show) return;
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->Play();
}

bool PopUpSystem::TouchControlsShown() const {
    if (!eventHandler) return false;
    const engine::Canvas* canvas = eventHandler->gameObject().GetComponentInParent<engine::Canvas>();
    return canvas && canvas->enabled() && eventHandler->gameObject().activeInHierarchy();
}
