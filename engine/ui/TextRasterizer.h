// TextRasterizer: turns (font, pixel size, text, wrap width, alignment) into a white texture with
// SDL_ttf, kept while it is drawn every frame and dropped once it is not. A font name is a file in
// the assets' fonts/ or the system's DejaVu folder and never leads out of them.
#pragma once

#include <map>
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
    /// Pixel sizes a font is opened at; outside them nothing is drawn (and a warning says why).
    static constexpr int MIN_PIXEL_SIZE = 1, MAX_PIXEL_SIZE = 1000;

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
    /// The font's file, found once per name; empty (and warned about once) when there is none.
    const std::string& FontPath(const std::string& name);

    const AssetDatabase& assets;
    Log& log;
    bool ttfReady = false;
    RenderDevice* device = nullptr;  // the device the cached textures belong to
    std::map<std::string, Entry> cache;
    // A size that cannot be opened is kept as null, so it is tried and reported once and other
    // sizes of the same font still draw.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::string, std::string> fontFiles;
};

}  // namespace engine
