// BackgroundLoop: sits on a camera. Each background layer is cut into a row of tiles wide enough
// for the view; as the camera drifts sideways on its own, the tile that falls off one edge is moved
// to the other, and each layer trails the camera by a parallax speed set by its depth.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class BackgroundLoop : public engine::Behaviour {
public:
    /// The layers; each has a sprite and sits at its own depth (z).
    std::vector<engine::Ref<engine::GameObject>> levels;
    /// The camera on this object, taken on the first frame.
    engine::Ref<engine::Camera> mainCamera;
    /// The world point of the screen's top-right corner, taken on the first frame.
    engine::Vector2 screenBounds;
    /// Overlap between neighbouring tiles, in world units.
    float choke = 0;
    /// World units ahead of the camera that it drifts toward each frame.
    float scrollSpeed = 0;
    /// The camera's position after the previous frame.
    engine::Vector3 lastScreenPosition;

    static void Describe(engine::TypeBuilder<BackgroundLoop>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Half the view's width in world units, as measured on the first frame.
    float halfWidth() const { return halfWidth_; }

private:
    void LoadChildObjects(engine::GameObject& layer);
    void RepositionChildObjects(engine::GameObject& layer);

    float halfWidth_ = 0;
};
