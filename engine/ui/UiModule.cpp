/*
 * Drives the interface in two steps of a frame: pointers are processed against one layout after
 * the routines, and drawing makes another at the target's own size. Queries from elsewhere use a
 * third, so they do not overwrite a list being walked.
 */
#include "engine/ui/UiModule.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

UiModule::UiModule(Engine& engine) : engine(engine), events(engine), text(engine.assets, engine.log) {}

UiModule::~UiModule() = default;

void UiModule::SetRenderDevice(RenderDevice* next) {
    // Cached text textures belong to the old device, so they go before the switch; setting the
    // same device again keeps them.
    if (next != device) text.Clear();
    device = next;
}

float UiModule::outputWidth() const { return output() ? static_cast<float>(output()->width()) : 1280.0f; }
float UiModule::outputHeight() const { return output() ? static_cast<float>(output()->height()) : 720.0f; }

const std::vector<UiNode>& UiModule::Layout() const {
    return queryLayout.LayoutCanvases(engine.activeScene(), outputWidth(), outputHeight(), worldToScreen, safeInsets());
}

bool UiModule::IsOverElement(Vector2 position) const {
    bool hit = false;
    // Scales to the pixels the node rectangles use: 0.5, 0.5 on a 1280 by 720 output becomes 640,
    // 360.
    events.Raycast(Layout(), {position.x * outputWidth(), position.y * outputHeight()}, &hit);
    return hit;
}

void UiModule::AfterRoutines() {
    const float width = outputWidth(), height = outputHeight();
    events.Process(eventLayout.LayoutCanvases(engine.activeScene(), width, height, worldToScreen, safeArea.For(width, height)), width,
                   height);
}

void UiModule::Render() {
    if (device) Draw(*device);
}

void UiModule::Draw(RenderDevice& target) {
    // Drawn inside the renderer's pass, but the interface's own cost.
    const FrameProfile::Scope charged(engine.profile, ProfilePhase::UI);
    const float width = static_cast<float>(target.width()), height = static_cast<float>(target.height());
    const std::vector<UiNode>& nodes =
        drawLayout.LayoutCanvases(engine.activeScene(), width, height, worldToScreen, safeArea.For(width, height));
    UiDrawContext context{target, text, sprites, engine.log, warned, 1};
    for (const UiNode& node : nodes) {
        context.scale = node.scale;
        Graphic& g = *node.graphic;
        engine.Guard(g, "drawing", [&] { g.Draw(context, node.rect); });
    }
    // Comes after the last node, because a text not requested by then loses its texture.
    text.EndFrame();
}

void UiModule::SceneUnloading(Scene& /*scene*/) {
    events.Reset();
    warned.clear();
}

}  // namespace engine
