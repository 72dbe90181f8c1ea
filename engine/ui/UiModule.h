// UiModule: the user interface in the frame loop. After routines it routes pointers and focus
// (EventSystem); when drawing it lays out the canvases at the output's size and draws them over
// the world (register it after the world renderer: modules draw in registration order).
#pragma once

#include <memory>
#include <functional>
#include <set>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Engine;
class RenderDevice;

class UiModule : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;
    ProfilePhase profilePhase() const override { return ProfilePhase::UI; }

    /// The device drawn on each frame (not owned; null draws nothing). Set null before the device goes away.
    void SetRenderDevice(RenderDevice* device);
    RenderDevice* renderDevice() const { return device; }
    /// Where the output is when another module draws the interface (the renderer, before it presents);
    /// asked each time, so a device that is replaced is never held.
    void SetOutputSource(std::function<RenderDevice*()> source) { outputSource = std::move(source); }
    /// Gives back the text textures made on the output (before it is replaced).
    void ReleaseTextures() { text.Clear(); }
    /// The main camera's projection, for world-space canvases (enemy bars).
    void SetWorldToScreen(WorldToScreen projection) { worldToScreen = std::move(projection); }
    /// Where image sprites come from (the renderer's atlases).
    void SetSpriteLookup(SpriteLookup lookup) { sprites = std::move(lookup); }

    /// The margins screen-space canvases keep clear of (automatic unless set).
    void SetSafeArea(SafeArea area) { safeArea = area; }
    /// The margins on the current output.
    SafeInsets safeInsets() const { return safeArea.For(outputWidth(), outputHeight()); }

    EventSystem& eventSystem() { return events; }
    /// The output size pointers and layouts use: the device's, or 1280×720 without one.
    float outputWidth() const;
    float outputHeight() const;
    /// Whether a pointer at `position` (normalised, origin top left) would land on the user interface,
    /// so a click meant for a button does not also attack.
    bool IsOverElement(Vector2 position) const;
    /// Every drawable element of the active scene, laid out now, in drawing order (valid until the next call).
    const std::vector<UiNode>& Layout() const;

    /// Draws the active scene's canvases on `target` (the renderer may call this itself before presenting).
    void Draw(RenderDevice& target);

    void AfterRoutines() override;
    void Render() override;
    /// Pointer presses, the selection and the warnings given about the scene go (canvases are
    /// looked up in the active scene each frame, so none is held).
    void SceneUnloading(Scene& scene) override;

private:
    RenderDevice* output() const { return device ? device : (outputSource ? outputSource() : nullptr); }

    Engine& engine;
    EventSystem events;
    TextRasterizer text;
    RenderDevice* device = nullptr;
    std::function<RenderDevice*()> outputSource;
    WorldToScreen worldToScreen;
    SpriteLookup sprites;
    SafeArea safeArea;
    std::set<std::string> warned;
    // Each kept from frame to frame, so a steady frame lays out without allocating. Separate
    // because a pointer handler may ask where the interface is while the events' list is in use.
    UiLayout eventLayout, drawLayout;
    mutable UiLayout queryLayout;
};

}  // namespace engine
