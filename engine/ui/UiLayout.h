// UiLayout: lays out every canvas of a scene for one output size, giving the drawable elements in
// drawing order (world-space canvases first, then screen space, each by sorting order and then
// hierarchy). The renderer draws the list; the event system hits it back to front.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/FoundComponents.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/SafeArea.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

/// The main camera's projection: a world position to window pixels (origin top left).
using WorldToScreen = std::function<Vector2(Vector3 world)>;

struct UiNode {
    Graphic* graphic;
    RectF rect;    // window pixels
    float scale;   // window pixels per reference pixel
    Canvas* canvas;
};

/// Lays out the active scene's enabled canvases. Its lists are kept from one call to the next, so a
/// steady frame lays out without allocating; give each caller whose lists may be in use at the same
/// time (drawing, pointer routing) a layout of its own.
class UiLayout {
public:
    /// Every drawable element on a `width`×`height` output, in drawing order; valid until the next call.
    /// World-space canvases are skipped when there is no projection. Screen-space canvases that fit
    /// the safe area are laid out inside `insets`, scaled to the size left.
    const std::vector<UiNode>& LayoutCanvases(const Scene& scene, float width, float height, const WorldToScreen& worldToScreen,
                                              SafeInsets insets = {});

private:
    struct Root {
        Canvas* canvas;
        size_t sequence;  // hierarchy order, which breaks ties in the drawing order
    };
    FoundComponents<Canvas> found;
    std::vector<Root> roots;
    std::vector<UiNode> nodes;
};

}  // namespace engine
