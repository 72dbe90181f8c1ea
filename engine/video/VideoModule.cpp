/*
 * Uploads players' current pictures to textures and paints them over the output. Render passes the
 * stored device to Draw, which can also be called directly with another target. The cached
 * textures belong to one device at a time, held in texturesOn, so a change of target drops them
 * before new ones are made.
 */
#include "engine/video/VideoModule.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoModule::~VideoModule() = default;  // textures die with their device

void VideoModule::SetRenderDevice(RenderDevice* next) {
    // The old textures are destroyed through texturesOn, so this has to run while that device
    // still exists.
    if (next != device) DropTextures();
    device = next;
}

void VideoModule::DropTextures() {
    if (texturesOn)
        for (Surface& s : surfaces) texturesOn->DestroyTexture(s.texture);
    surfaces.clear();
    texturesOn = nullptr;
}

RectF VideoModule::Fit(int width, int height, float screenW, float screenH) {
    // A picture without a size would divide by zero below, so it gets the whole output.
    if (width <= 0 || height <= 0) return {0, 0, screenW, screenH};
    // The tighter side decides: 1920×1080 on 1024×768 scales by min(0.533, 0.711), giving 1024×576
    // with 96 pixels free above and below.
    const float scale = std::min(screenW / static_cast<float>(width), screenH / static_cast<float>(height));
    const float w = static_cast<float>(width) * scale, h = static_cast<float>(height) * scale;
    return {(screenW - w) / 2, (screenH - h) / 2, w, h};
}

void VideoModule::SceneUnloading(Scene& /*scene*/) { DropTextures(); }

void VideoModule::Render() {
    if (device) Draw(*device);
}

void VideoModule::Draw(RenderDevice& target) {
    if (texturesOn && texturesOn != &target) DropTextures();
    texturesOn = &target;
    // Players that are gone give their textures back.
    std::erase_if(surfaces, [&](Surface& s) {
        if (s.player) return false;
        target.DestroyTexture(s.texture);
        return true;
    });
    for (VideoPlayer* player : engine.activeScene().FindObjectsOfType(players)) {
        // Whether it is playing is not asked: a stopped player keeps its last picture on show
        // until it is disabled or Play clears the frame.
        if (!player->isActiveAndEnabled() || player->frame().empty()) continue;
        auto it = std::find_if(surfaces.begin(), surfaces.end(), [&](const Surface& s) { return s.player.get() == player; });
        if (it == surfaces.end()) it = surfaces.insert(surfaces.end(), Surface{Ref<VideoPlayer>(player)});
        // A new entry is 0×0, so its first real frame takes this path too.
        if (it->width != player->width() || it->height != player->height()) {
            if (it->texture) target.DestroyTexture(it->texture);
            it->width = player->width();
            it->height = player->height();
            it->texture = target.CreateTexture(it->width, it->height, nullptr, true);
            // Frame versions count up from 0, so -1 matches none and forces an upload into the new
            // texture.
            it->version = -1;
        }
        if (it->version != player->frameVersion()) {
            target.UpdateTexture(it->texture, player->frame().data(), it->width * 4);
            it->version = player->frameVersion();
        }
        const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
        target.FillRect({0, 0, w, h}, Color::black());
        target.DrawTexture(it->texture, {0, 0, static_cast<float>(it->width), static_cast<float>(it->height)},
                           Fit(it->width, it->height, w, h));
    }
}

}  // namespace engine
