// Canvas: the root of a user-interface tree. A screen-space canvas is laid out from a reference
// resolution (1280×720) and scaled to the window; a world-space canvas (an enemy's health bar)
// follows its object's world position through the main camera. Disabling it hides the tree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode { SCREEN_SPACE = 0, WORLD_SPACE = 1 };
    friend std::span<const EnumName<RenderMode>> EnumNames(RenderMode) {
        static constexpr EnumName<RenderMode> names[] = {
            {RenderMode::SCREEN_SPACE, "ScreenSpace"}, {RenderMode::WORLD_SPACE, "WorldSpace"}};
        return names;
    }

    RenderMode renderMode = RenderMode::SCREEN_SPACE;
    /// The layout's design size in reference pixels (screen space).
    float referenceWidth = 1280;
    float referenceHeight = 720;
    /// 0 scales with the window's width, 1 with its height, between them a geometric blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in ascending order (world-space ones before screen-space ones); later ones are on top.
    int sortingOrder = 0;
    /// Screen space: laid out inside the screen's safe area (clear of a notch); off for a backdrop
    /// that should reach every edge.
    bool fitSafeArea = true;
    /// A canvas inside another one normally draws as part of it; with this it is laid out over the whole
    /// screen and drawn in its own place in the order (an overlay that must cover every other canvas).
    bool overrideSorting = false;
    /// World space: reference pixels per world unit (the world's art density).
    float pixelsPerUnit = 16;

    static void Describe(TypeBuilder<Canvas>& t);

    /// Window pixels per reference pixel for a screen-space canvas on a `width`×`height` output.
    float ScreenScale(float width, float height) const;
};

}  // namespace engine
