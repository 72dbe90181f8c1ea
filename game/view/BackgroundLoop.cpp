#include "game/view/BackgroundLoop.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr float SMOOTH_TIME = 0.3f;

}  // namespace

void BackgroundLoop::Describe(engine::TypeBuilder<BackgroundLoop>& t) {
    t.Field("levels", &BackgroundLoop::levels).Field("choke", &BackgroundLoop::choke).Field("scrollSpeed", &BackgroundLoop::scrollSpeed);
}

void BackgroundLoop::Start() {
    mainCamera = gameObject().GetComponent<engine::Camera>();
    if (!mainCamera) {
        log().Warning("background loop on '" + gameObject().name() + "': no camera on its object");
        SetEnabled(false);
        return;
    }
    const engine::Vector3 corner = mainCamera->ScreenToWorldPoint(
        {static_cast<float>(mainCamera->pixelWidth()), static_cast<float>(mainCamera->pixelHeight()), transform().position().z});
    screenBounds = {corner.x, corner.y};
    // Measured from the camera, so a camera placed away from the origin gets the same tiles.
    halfWidth_ = screenBounds.x - transform().position().x;
    for (const engine::Ref<engine::GameObject>& layer : levels)
        if (layer) LoadChildObjects(*layer);
    lastScreenPosition = transform().position();
}

void BackgroundLoop::LoadChildObjects(engine::GameObject& layer) {
    engine::SpriteRenderer* sprite = layer.GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        log().Warning("background loop on '" + gameObject().name() + "': layer '" + layer.name() + "' has no sprite to tile");
        return;
    }
    const float w = sprite->bounds().size().x - choke;
    if (w <= 0) {
        log().Warning("background loop on '" + gameObject().name() + "': layer '" + layer.name() + "' is no wider than its choke");
        return;
    }
    const int n = static_cast<int>(std::ceil(2 * halfWidth_ / w));
    const engine::Vector3 at = layer.transform().position();
    engine::GameObject& model = engine().Instantiate(layer);
    for (int i = 0; i <= n; ++i) {
        engine::GameObject& tile = engine().Instantiate(model, &layer.transform());
        tile.transform().SetPosition({w * static_cast<float>(i), at.y, at.z});
        tile.SetName(layer.name() + std::to_string(i));
    }
    // Hidden at once: it and the layer's own sprite would otherwise draw this one frame.
    model.SetActive(false);
    engine().Destroy(model);
    sprite->SetEnabled(false);
    engine().Destroy(*sprite);
}

void BackgroundLoop::Update() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 target = position + engine::Vector3{scrollSpeed, 0, 0};
    engine::Vector3 velocity{};  // from rest each frame, so the drift is a fixed share of scrollSpeed
    transform().SetPosition(engine::SmoothDamp(position, target, velocity, SMOOTH_TIME, time().deltaTime()));
}

void BackgroundLoop::LateUpdate() {
    const engine::Vector3 own = transform().position();
    for (const engine::Ref<engine::GameObject>& layer : levels) {
        if (!layer) continue;
        const float z = layer->transform().position().z;
        const float p = z == 0 ? 0 : 1 - engine::Mathf::Clamp(std::fabs(own.z / z), 0, 1);
        const float d = own.x - lastScreenPosition.x;
        engine::Transform& t = layer->transform();
        t.SetPosition(t.position() + t.TransformDirection({p * d, 0, 0}));
        // Recycled where the layer now is: checked before the move, a row that only just spans the
        // view would open a seam on its trailing edge as the layer follows the camera.
        RepositionChildObjects(*layer);
    }
    lastScreenPosition = own;
}

void BackgroundLoop::RepositionChildObjects(engine::GameObject& layer) {
    engine::Transform* first = nullptr;
    engine::Transform* last = nullptr;
    for (engine::Transform* child : layer.transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        if (!first) first = child;
        last = child;
    }
    if (!first) return;
    const engine::SpriteRenderer* lastSprite = last->gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::SpriteRenderer* firstSprite = first->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!lastSprite || !firstSprite) return;
    const float h = lastSprite->bounds().extents.x - choke;
    // Edges from the sprites' boxes rather than the tiles' positions, so any pivot tiles cleanly.
    const float x = transform().position().x;
    const engine::Vector3 lastAt = last->position(), firstAt = first->position();
    if (x + halfWidth_ > lastSprite->bounds().center.x + h) {
        first->SetAsLastSibling();
        first->SetPosition({lastAt.x + 2 * h, lastAt.y, lastAt.z});
    } else if (x - halfWidth_ < firstSprite->bounds().center.x - h) {
        last->SetAsFirstSibling();
        last->SetPosition({firstAt.x - 2 * h, firstAt.y, firstAt.z});
    }
}
