// What user-interface elements draw with: the device, the canvas scale, sprite look-up (atlases
// belong to the renderer), the text rasteriser, and warnings said once per cause.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class TextRasterizer;

/// A sprite ready to draw: its texture and the source rectangle in texture pixels.
struct UiSprite {
    TextureId texture = 0;
    RectF source;
};

/// Finds a sprite named "<atlas>/<sprite>"; false when there is no such sprite.
using SpriteLookup = std::function<bool(const std::string& name, UiSprite& out)>;

struct UiDrawContext {
    RenderDevice& device;
    TextRasterizer& text;
    const SpriteLookup& sprites;
    Log& log;
    std::set<std::string>& warned;
    /// Window pixels per reference pixel of the canvas being drawn.
    float scale = 1;

    /// Logs `message` the first time it is seen, so a bad element does not flood the log every frame.
    void WarnOnce(const std::string& message) {
        if (warned.insert(message).second) log.Warning(message);
    }
};

}  // namespace engine
