/*
 * Renders text with SDL_ttf into textures and keeps them for as long as they are being asked for.
 * Get looks a text up by font, size, wrap width, alignment and content; on a miss it opens the
 * font, renders and stores the result through Remember. EndFrame belongs after each frame's
 * drawing: it destroys the textures not requested since its last call and passes their map nodes
 * to `spare` for reuse. Opened fonts stay until the destructor, while cached textures belong to a
 * single device.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL_ttf.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

#ifdef __ANDROID__
// A phone has no DejaVu fonts of its own: the APK carries the ones the game uses in its fonts/.
constexpr const char* kFontFolders = "the assets' fonts/";
#else
// Where Debian's fonts-dejavu-core package puts its fonts (see scripts/dependencies.txt).
const std::string kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFontFolders = "the assets' fonts/ and the system's DejaVu fonts";
#endif

}  // namespace

TextRasterizer::TextRasterizer(const AssetDatabase& assets, Log& log) : assets(assets), log(log) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) log.Error(std::string("ui: cannot start the font renderer: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // The textures are not handed back: the device may be gone already, and it frees its own.
    cache.clear();
    // Fonts have to be closed before TTF_Quit. Null entries stand for fonts that could not be
    // opened.
    for (auto& [name, sizes] : fonts)
        for (auto& [size, font] : sizes)
            if (font) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
}

void TextRasterizer::Clear() {
    // Textures go back to the device that made them, so `device` must still be alive here and is
    // reset only afterwards.
    if (device)
        for (auto& [key, entry] : cache) device->DestroyTexture(entry.rendered.texture);
    cache.clear();
    spare.clear();
    device = nullptr;
}

const TextRasterizer::FontSource& TextRasterizer::FindFont(const std::string& name) {
    if (auto it = fontFiles.find(name); it != fontFiles.end()) return it->second;
    // The entry is inserted before the search, so a refused or missing name stays as an empty
    // source and is warned about once.
    FontSource& source = fontFiles[name];
    const std::string file = name + ".ttf";
    // Checked before either folder is searched, since the system path is built by plain
    // concatenation.
    if (!StaysInside(file) || PathInside(assets.root(), "fonts/" + file).empty()) {
        log.Warning("ui: font '" + name + "' is not a file name in the font folders (" + kFontFolders + ")");
        return source;
    }
    if (assets.Exists("fonts/" + file)) {
        source.asset = "fonts/" + file;
#ifndef __ANDROID__
    } else if (AssetFile::IsFile(kSystemFontDir + file)) {
        source.system = kSystemFontDir + file;
#endif
    } else {
        log.Warning("ui: font '" + name + "' not found (looked in " + kFontFolders + ")");
    }
    return source;
}

TTF_Font* TextRasterizer::Font(const std::string& name, int pixelSize) {
    auto byName = fonts.find(name);
    if (byName != fonts.end())
        if (auto it = byName->second.find(pixelSize); it != byName->second.end()) return it->second;
    const FontSource& source = FindFont(name);
    if (source.asset.empty() && source.system.empty()) return nullptr;
    if (byName == fonts.end()) byName = fonts.emplace(name, std::map<int, TTF_Font*>()).first;
    // This puts a null entry in the map before anything can fail. Each early return below thus
    // leaves a remembered failure, and the same name and size is neither tried nor warned about
    // again.
    TTF_Font*& font = byName->second[pixelSize];
    if (pixelSize < MIN_PIXEL_SIZE || pixelSize > MAX_PIXEL_SIZE) {
        log.Warning("ui: font '" + name + "' at " + std::to_string(pixelSize) + " px: sizes run from " +
                    std::to_string(MIN_PIXEL_SIZE) + " to " + std::to_string(MAX_PIXEL_SIZE) + " px; the text is not drawn");
        return nullptr;
    }
    SDL_RWops* rw = nullptr;
    try {
        // Fonts read their file while they draw: TTF keeps the handle and closes it with the font.
        rw = source.asset.empty() ? SDL_RWFromFile(source.system.c_str(), "rb") : assets.Open(source.asset).Release();
    } catch (const std::exception& e) {
        log.Warning(std::string("ui: cannot open font '") + name + "': " + e.what());
        return nullptr;
    }
    // The 1 hands `rw` to SDL_ttf, which closes it even when opening fails, so nothing is left to
    // free here.
    font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) log.Warning("ui: cannot open font '" + name + "' at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    return font;
}

TextRasterizer::Rendered TextRasterizer::Get(RenderDevice& target, const std::string& fontName, int pixelSize,
                                             const std::string& text, int wrapWidth, LineAlign align) {
    if (!ttfReady || text.empty()) return {};
    if (device != &target) {
        Clear();
        device = &target;
    }
    const KeyView key{fontName, pixelSize, wrapWidth, align, text};
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.used = true;
        return it->second.rendered;
    }
    TTF_Font* font = Font(fontName, pixelSize);
    if (!font) return {};
    // Labels with the same font and size share one TTF_Font, so the alignment left by the previous
    // render has to be replaced each time.
    TTF_SetFontWrappedAlign(font, align == LineAlign::CENTER ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == LineAlign::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    // White takes on any tint at drawing time, which is why the key holds no colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) {
        log.Warning(std::string("ui: cannot render text: ") + TTF_GetError());
        // The failure is stored as unused. Repeated requests get the empty result without another
        // warning, but if none comes before the next EndFrame, the entry goes and a later Get
        // tries again.
        return Remember(key, {}, false);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    // Surface rows may be padded to `pitch` bytes, while CreateTexture is given no pitch, so the
    // rows are packed one by one: a width of 101 takes exactly 404 bytes each.
    pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    Rendered r{target.CreateTexture(rgba->w, rgba->h, pixels.data(), false), rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return Remember(key, r, true);
}

TextRasterizer::Rendered TextRasterizer::Remember(const KeyView& key, Rendered rendered, bool used) {
    if (spare.empty()) {
        cache.emplace(Key{std::string(key.font), key.pixelSize, key.wrapWidth, key.align, std::string(key.text)}, Entry{rendered, used});
        return rendered;
    }
    // The spare's strings keep their capacity, so a text of a similar length needs no allocation.
    Cache::node_type node = std::move(spare.back());
    spare.pop_back();
    // A key can be changed only while its node is outside the map, so all its fields are set
    // before the insert.
    Key& k = node.key();
    k.font.assign(key.font);
    k.pixelSize = key.pixelSize;
    k.wrapWidth = key.wrapWidth;
    k.align = key.align;
    k.text.assign(key.text);
    node.mapped() = {rendered, used};
    // Get comes here only after a failed lookup, so no equal key can reject the node.
    cache.insert(std::move(node));
    return rendered;
}

void TextRasterizer::EndFrame() {
    for (auto it = cache.begin(); it != cache.end();) {
        if (!it->second.used) {
            if (device && it->second.rendered.texture) device->DestroyTexture(it->second.rendered.texture);
            // `it++` steps on before the node leaves the map, because the loop could not continue
            // from an extracted element. The cap limits how many nodes a burst of changing text
            // leaves behind.
            if (spare.size() < MAX_SPARE_ENTRIES) spare.push_back(cache.extract(it++));
            else it = cache.erase(it);
        } else {
            // Cleared for the next round: the entry survives only if Get asks for it again before
            // the next call.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
