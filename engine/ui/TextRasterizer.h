// TextRasterizer: turns (font, pixel size, text, wrap width, alignment) into a white texture with
// SDL_ttf, kept while it is drawn every frame and dropped once it is not.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextRasterizer {
public:
    struct Rendered {
        TextureId texture = 0;
        int width = 0, height = 0;
    };
    enum class LineAlign { LEFT, CENTER, RIGHT };

    TextRasterizer(const AssetDatabase& assets, Log& log);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// The texture for a text (made on `device`, cached); an empty result when the text or font is missing.
    /// `wrapWidth` 0 breaks lines only at '\n'.
    Rendered Get(RenderDevice& device, const std::string& font, int pixelSize, const std::string& text, int wrapWidth,
                 LineAlign align);
    /// End of a drawn frame: textures not asked for since the last call are destroyed.
    void EndFrame();
    /// Drops every texture (the device is going away).
    void Clear();

private:
    struct Entry {
        Rendered rendered;
        bool used = false;
    };
    TTF_Font* Font(const std::string& name, int pixelSize);
    std::string FontPath(const std::string& name) const;

    const AssetDatabase& assets;
    Log& log;
    bool ttfReady = false;
    RenderDevice* device = nullptr;  // the device the cached textures belong to
    std::map<std::string, Entry> cache;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> missingFonts;
};

}  // namespace engine
