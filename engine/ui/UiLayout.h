// UiLayout: lays out every canvas of a scene for one output size, giving the drawable elements in
// drawing order (world-space canvases first, then screen space, each by sorting order and then
// hierarchy). The renderer draws the list; the event system hits it back to front.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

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

/// Lays out the active scene's enabled canvases on a `width`×`height` output. World-space canvases
/// are skipped when there is no projection.
std::vector<UiNode> LayoutCanvases(const Scene& scene, float width, float height, const WorldToScreen& worldToScreen);

}  // namespace engine
