#include "game/view/FPSDisplay.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/options/OptionsModule.h"

void FPSDisplay::Describe(engine::TypeBuilder<FPSDisplay>&) {}

std::string FPSDisplay::Format(float dt) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", static_cast<double>(dt) * 1000.0, dt > 0 ? 1.0 / static_cast<double>(dt) : 0.0);
    return buffer;
}

void FPSDisplay::Start() {
    label = gameObject().GetComponent<engine::Text>();
    if (!label) log().Warning("FPSDisplay on '" + gameObject().name() + "' has no Text to write to");
    FollowOption();
}

// The option decides how a scene starts, and a change made in the options menu shows at once; F3
// still flips it for the moment.
void FPSDisplay::FollowOption() {
    const auto* options = engine().GetModule<Platformer::Options::OptionsModule>();
    if (!options || !label) return;
    const bool wanted = options->current().showFrameTime;
    if (optionSeen && *optionSeen == wanted) return;
    optionSeen = wanted;
    label->SetEnabled(wanted);
}

void FPSDisplay::Update() {
    deltaTime += (time().unscaledDeltaTime() - deltaTime) * 0.1f;
    FollowOption();
    if (label && engine().input.GetDown(Platformer::Controls::FPS)) label->SetEnabled(!label->enabled());
}

// After every other update, so the label shows this frame's average when the interface is drawn.
void FPSDisplay::LateUpdate() {
    if (label && label->enabled()) label->text = Format(deltaTime);
}
