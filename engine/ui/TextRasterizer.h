// TextRasterizer: turns (font, pixel size, text, wrap width, alignment) into a white texture with
// SDL_ttf, kept while it is drawn every frame and dropped once it is not. A font name is a file in
// the assets' fonts/ or the system's DejaVu folder and never leads out of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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
    /// What a texture is made from. Looked up through views of the caller's strings, so a text that is
    /// already cached costs no allocation.
    struct Key {
        std::string font;
        int pixelSize = 0, wrapWidth = 0;
        LineAlign align = LineAlign::LEFT;
        std::string text;
    };
    struct KeyView {
        std::string_view font;
        int pixelSize, wrapWidth;
        LineAlign align;
        std::string_view text;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.font, k.pixelSize, k.wrapWidth, k.align, k.text}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return std::tie(x.font, x.pixelSize, x.wrapWidth, x.align, x.text) <
                   std::tie(y.font, y.pixelSize, y.wrapWidth, y.align, y.text);
        }
    };
    using Cache = std::map<Key, Entry, KeyLess>;
    /// Entries dropped at the end of a frame are kept (up to this many) for the next new text, so a
    /// text that changes every frame (a stopwatch) reuses their strings instead of allocating.
    static constexpr size_t MAX_SPARE_ENTRIES = 8;

    TTF_Font* Font(const std::string& name, int pixelSize);
    /// Where a font's file is: an asset path, or (desktop) a system font file; both empty (and
    /// warned about once) when there is none.
    struct FontSource {
        std::string asset, system;
    };
    /// The font's file, found once per name.
    const FontSource& FindFont(const std::string& name);
    /// Caches `rendered` under `key`, in a spare entry when there is one.
    Rendered Remember(const KeyView& key, Rendered rendered, bool used);

    const AssetDatabase& assets;
    Log& log;
    bool ttfReady = false;
    RenderDevice* device = nullptr;  // the device the cached textures belong to
    Cache cache;
    std::vector<Cache::node_type> spare;
    std::vector<std::uint8_t> pixels;  // the rasterised text on its way to the device, kept for the next one
    // By name, then pixel size. A size that cannot be opened is kept as null, so it is tried and
    // reported once and other sizes of the same font still draw.
    std::map<std::string, std::map<int, TTF_Font*>, std::less<>> fonts;
    std::map<std::string, FontSource> fontFiles;
};

}  // namespace engine
