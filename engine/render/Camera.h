// Camera: the orthographic view the renderer draws the world from. The one on the object tagged
// "MainCamera" is used. Screen points are window pixels with the origin at the bottom left (y up).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
struct PixelViewport;
struct WorldView;

class Camera : public Component {
public:
    /// Half the view's height in world units (5.625 shows 180 pixels at 16 px per unit).
    float orthographicSize = 5.625f;
    /// What the world picture shows where nothing is drawn.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    static void Describe(TypeBuilder<Camera>& t);

    /// The camera on the active object tagged "MainCamera", or null.
    static Camera* main(const Engine& engine);

    /// The output's size in pixels (the window, or 1280×720 headless).
    int pixelWidth() const;
    int pixelHeight() const;
    /// View height and width in world units.
    float viewHeight() const { return 2 * orthographicSize; }
    float viewWidth() const;

    /// A screen pixel (origin bottom left) to the world; the result's z is the camera's z plus `screen.z`.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// A world point to a screen pixel (origin bottom left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    /// The view this camera draws with, snapped to pixels.
    WorldView view() const;

private:
    PixelViewport Viewport() const;
};

}  // namespace engine
