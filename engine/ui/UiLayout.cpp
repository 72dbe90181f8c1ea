/*
 * Turns a scene's canvases into one flat list of graphics with window rectangles. Root canvases
 * are gathered and sorted, each gets a starting rectangle and scale from the output size or the
 * world projection, and a depth-first walk appends its graphics. An object's graphics precede
 * those of its children, so children draw on top.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void LayoutTree(GameObject& object, RectF rect, float scale, Canvas& canvas, std::vector<UiNode>& out) {
    if (auto* rt = object.GetComponent<RectTransform>()) rt->SetLaidOut(rect, scale);
    for (const auto& c : object.GetAllComponents())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back({g, rect, scale, &canvas});
    for (Transform* child : object.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf()) continue;
        // A nested canvas switched off hides its part of the tree; one that sorts itself is laid out as a root.
        if (auto* nested = go.GetComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting)) continue;
        // Without a RectTransform the object hands its parent's rectangle on unchanged, so plain
        // grouping objects do not disturb the layout.
        auto* rt = go.GetComponent<RectTransform>();
        LayoutTree(go, rt ? rt->Layout(rect, scale) : rect, scale, canvas, out);
    }
}

// A canvas below another is laid out during that one's walk. The ancestor counts even when
// disabled, so canvases under it stay hidden unless they override sorting.
bool IsRootCanvas(const Canvas& canvas) {
    if (canvas.overrideSorting) return true;
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace

const std::vector<UiNode>& UiLayout::LayoutCanvases(const Scene& scene, float width, float height,
                                                    const WorldToScreen& worldToScreen, SafeInsets insets) {
    roots.clear();
    for (Canvas* c : scene.FindObjectsOfType(found))
        if (c->enabled() && IsRootCanvas(*c)) roots.push_back({c, roots.size()});
    // World space first, then by sorting order; equal ones keep their hierarchy order.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        const bool aWorld = a.canvas->renderMode == Canvas::RenderMode::WORLD_SPACE;
        const bool bWorld = b.canvas->renderMode == Canvas::RenderMode::WORLD_SPACE;
        if (aWorld != bWorld) return aWorld;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // std::sort is not stable, so the sequence number decides between equal canvases.
        return a.sequence < b.sequence;
    });

    nodes.clear();
    for (const Root& r : roots) {
        Canvas* canvas = r.canvas;
        GameObject& root = canvas->gameObject();
        if (canvas->renderMode == Canvas::RenderMode::SCREEN_SPACE) {
            const RectF area = canvas->fitSafeArea ? insets.Inside(width, height) : RectF{0, 0, width, height};
            LayoutTree(root, area, canvas->ScreenScale(area.w, area.h), *canvas, nodes);
            continue;
        }
        if (!worldToScreen || canvas->pixelsPerUnit <= 0) continue;
        // The canvas keeps its size in the world: measure how many window pixels one world unit spans here.
        const Vector3 at = root.transform().position();
        const Vector2 origin = worldToScreen(at);
        const float pixelsPerUnit = Vector2::Distance(worldToScreen(at + Vector3{1, 0, 0}), origin);
        // If one unit spans 50 pixels and the canvas has 100 pixels per unit, the scale is 0.5: a
        // size of 200 by 40 becomes 100 by 20, and a pivot of 0.5, 0.5 moves the corner 50 left
        // and 10 up.
        const float scale = pixelsPerUnit / canvas->pixelsPerUnit;
        RectF rect{origin.x, origin.y, 0, 0};
        if (auto* rt = root.GetComponent<RectTransform>()) {
            rect.w = rt->size.x * scale;
            rect.h = rt->size.y * scale;
            rect.x -= rt->pivot.x * rect.w;
            rect.y -= rt->pivot.y * rect.h;
        }
        LayoutTree(root, rect, scale, *canvas, nodes);
    }
    return nodes;
}

}  // namespace engine
