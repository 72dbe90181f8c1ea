/*
 * Draws textures and rectangles through an SDL_Renderer that belongs either to a window or to a
 * memory surface; a non-null surface marks the offscreen case throughout. Textures and render
 * targets share one id map, where 0 stands for failure on creation and for the output as a target.
 * Pixels come in as RGBA bytes and are converted to the renderer's format on upload, and go out
 * again as RGBA for reading back or saving. The bound target is tracked beside SDL's own, so size
 * queries and drawing agree on where they act.
 */
#include "engine/platform/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The software renderer's fast paths are for ARGB8888, so every texture and surface uses it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::NONE: return SDL_BLENDMODE_NONE;
        case BlendMode::ADD: return SDL_BLENDMODE_ADD;
        case BlendMode::MULTIPLY: return SDL_BLENDMODE_MOD;
        // BLEND leaves the switch and shares the final return with any value outside the enum.
        case BlendMode::BLEND: break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

bool SdlRenderDevice::SetVsync(bool on) {
    // An offscreen device has no display to wait for and refuses at once. The flag changes only
    // after SDL accepts the setting.
    if (surface || SDL_RenderSetVSync(renderer, on ? 1 : 0) != 0) return false;
    vsync_ = on;
    return true;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface) : renderer(renderer), surface(surface) {
    SDL_RendererInfo info;
    // The flags come from the renderer SDL actually made, not from what was asked for, so a
    // fallback without vsync reports itself correctly. If the query fails, both stay false.
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync, std::string& error) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
    // The second attempt drops the vsync request along with acceleration but still insists on
    // render targets, which CreateRenderTarget needs.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        error = std::string("render: cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height, std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!s) {
        error = std::string("render: cannot make an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        error = std::string("render: cannot make a software renderer: ") + SDL_GetError();
        // No device owns the surface yet, so it has to be freed here. Once the constructor below
        // has run, the device owns both surface and renderer.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, s));
}

SdlRenderDevice::~SdlRenderDevice() {
    // The order matters: textures belong to the renderer, and the software renderer draws into the
    // surface, so each goes before what it depends on.
    for (auto& [id, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

SDL_Texture* SdlRenderDevice::Find(TextureId id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second;
}

// Takes ownership of the texture and leaves its id in `last`, which callers read afterwards. Ids
// are counted up before use, so the first is 1 and 0 stays free to mean "none". A freed id is not
// handed out again when its map node is reused.
TextureId SdlRenderDevice::Keep(SDL_Texture* t) {
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The node of the last texture freed is reused, so a texture made every frame allocates nothing.
    if (spareNode) {
        // A node taken out of the map may have its key changed, which is not possible while it is
        // inside. Moving it into the insert leaves `spareNode` empty, so the next call without a
        // freed texture takes the other branch.
        spareNode.key() = ++last;
        spareNode.mapped() = t;
        textures.insert(std::move(spareNode));
    } else {
        textures[++last] = t;
    }
    return last;
}

TextureId SdlRenderDevice::CreateTexture(int w, int h, const std::uint8_t* rgba, bool streaming) {
    SDL_Texture* t = SDL_CreateTexture(renderer, kFormat, streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return 0;
    Keep(t);
    // Initial pixels must be tightly packed, w * 4 bytes a row. With null the texture is created
    // but its contents are left unset.
    if (rgba) UpdateTexture(last, rgba, w * 4);
    return last;
}

// Replaces the whole picture. The size is taken from the texture, so `rgba` must supply that many
// rows, `pitch` bytes apart. An unknown id or null pixels do nothing.
void SdlRenderDevice::UpdateTexture(TextureId id, const std::uint8_t* rgba, int pitch) {
    SDL_Texture* t = Find(id);
    if (!t || !rgba) return;
    int access = 0, w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, &access, &w, &h);
    converted.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // RGBA32 names the byte order R, G, B, A in memory on either endianness, whereas ARGB8888 is a
    // packed 32-bit value; the conversion bridges the two and drops any row padding.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, kFormat, converted.data(), w * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
    // A large picture given once (an atlas) would otherwise keep its size in the buffer for good;
    // streaming ones (video frames) come back every frame and keep it.
    if (access == SDL_TEXTUREACCESS_STATIC && converted.size() > KEPT_CONVERSION_BYTES) std::vector<std::uint8_t>().swap(converted);
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = textures.find(id);
    if (it == textures.end()) return;
    // Drawing goes back to the output before the bound target disappears, so `current` does not
    // keep an id that no longer resolves.
    if (current == id) SetRenderTarget(0);
    SDL_DestroyTexture(it->second);
    // The extracted node still holds the old pointer, but outside the map no lookup can reach it,
    // and Keep overwrites it. It replaces any earlier spare.
    spareNode = textures.extract(it);
}

bool SdlRenderDevice::ScaleTargetOnto(SDL_Texture* t, RectF source, RectF target) {
    // Offscreen, the world picture is scaled into the output by a whole factor every frame. SDL's
    // stretch works pixel by pixel; widening each row once and copying it down is several times
    // faster, and gives the same pixels.
    int access = 0, w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Copying pixels straight over is right only for an unblended source going to the output, and
    // only a target texture can be read back through the renderer.
    if (!surface || current != 0 || SDL_QueryTexture(t, nullptr, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_TARGET ||
        SDL_GetTextureBlendMode(t, &blend) != 0 || blend != SDL_BLENDMODE_NONE)
        return false;
    // The whole texture must be drawn; a partial source is left to SDL.
    if (source.x != 0 || source.y != 0 || source.w != static_cast<float>(w) || source.h != static_cast<float>(h)) return false;
    // A 320×180 picture drawn at 1280×720 gives k = 4. A target 1000 wide gives k = 3, but 3 * 320
    // is 960, so the check below rejects it. Fractional positions and targets reaching outside the
    // surface are rejected too, since the loops write without clipping.
    const int k = static_cast<int>(target.w) / w, x0 = static_cast<int>(target.x), y0 = static_cast<int>(target.y);
    if (k < 1 || target.w != static_cast<float>(k * w) || target.h != static_cast<float>(k * h) || target.x != static_cast<float>(x0) ||
        target.y != static_cast<float>(y0) || x0 < 0 || y0 < 0 || x0 + k * w > surface->w || y0 + k * h > surface->h)
        return false;
    picture.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The renderer reads only from its bound target, so the texture is bound for the read. Going
    // back to null is correct because `current` was checked to be 0, and `current` itself is not
    // touched.
    SDL_SetRenderTarget(renderer, t);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, kFormat, picture.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    // Nothing has reached the surface yet, so the caller can still draw the normal way.
    if (!read) return false;
    SDL_RenderFlush(renderer);  // what was drawn before lands first
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped in bytes by the pitch, which may exceed the visible width; x0 is added
        // after the cast and so counts pixels. With k = 4 and y0 = 0, source row 2 starts at
        // output row 8.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y0 + y * k) * surface->pitch) + x0;
        const Uint32* from = &picture[static_cast<size_t>(y) * static_cast<size_t>(w)];
        // With k = 3, output pixels 0 to 2 repeat source pixel 0 and pixels 3 to 5 repeat pixel 1.
        for (int x = 0; x < w; ++x)
            for (int i = 0; i < k; ++i) row[x * k + i] = from[x];
        // Only the k * w widened pixels are copied, so whatever lies left and right of the target
        // on these rows survives.
        for (int i = 1; i < k; ++i)
            std::memcpy(reinterpret_cast<Uint8*>(row) + static_cast<ptrdiff_t>(i) * surface->pitch, row, static_cast<size_t>(k * w) * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

void SdlRenderDevice::DrawTexture(TextureId id, RectF source, RectF target, Color tint, float degrees, bool flipX, bool flipY) {
    SDL_Texture* t = Find(id);
    if (!t) return;
    // The fast copy cannot tint, rotate or flip. Tints above 1 qualify as well, because Byte would
    // clamp them to full strength anyway.
    if (surface && degrees == 0 && !flipX && !flipY && tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1 &&
        ScaleTargetOnto(t, source, target))
        return;
    // SDL stores these modulations on the texture, so they are set for each draw; otherwise the
    // previous draw's tint would carry over.
    SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(t, Byte(tint.a));
    // The source is cut down to whole texels (10.7 becomes 10), while the target keeps its
    // fractions for smooth movement.
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w), static_cast<int>(source.h)};
    const SDL_FRect dst{target.x, target.y, target.w, target.h};
    if (degrees == 0 && !flipX && !flipY) {
        SDL_RenderCopyF(renderer, t, &src, &dst);
        return;
    }
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // A null centre makes SDL rotate around the middle of the target, clockwise for positive
    // degrees.
    SDL_RenderCopyExF(renderer, t, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::FillRect(RectF target, Color color) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_FRect r{target.x, target.y, target.w, target.h};
    SDL_RenderFillRectF(renderer, &r);
}

// Measures whatever is being drawn to: the bound render target, or the output when none is bound.
int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (SDL_Texture* t = current ? Find(current) : nullptr) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (SDL_Texture* t = current ? Find(current) : nullptr) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

// Creates a target that starts fully transparent. Returns 0 when SDL cannot make the texture.
TextureId SdlRenderDevice::CreateRenderTarget(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return 0;
    Keep(t);
    // A new target's contents are undefined until cleared, and clearing needs it bound. The
    // previous target is put back afterwards, so this can be called in the middle of drawing to
    // another one.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return last;
}

void SdlRenderDevice::SetRenderTarget(TextureId target) {
    SDL_Texture* t = target ? Find(target) : nullptr;
    // An id that is not found selects the output, the same as 0, and `current` records what was
    // really bound.
    current = t ? target : 0;
    SDL_SetRenderTarget(renderer, t);
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer);
}

void SdlRenderDevice::SetBlendMode(TextureId id, BlendMode mode) {
    if (SDL_Texture* t = Find(id)) SDL_SetTextureBlendMode(t, ToSdl(mode));
}

void SdlRenderDevice::Present() {
    // Offscreen there is nothing to show; flushing makes the surface hold the finished frame.
    if (surface) SDL_RenderFlush(renderer);
    else SDL_RenderPresent(renderer);
}

// Reads the output even while a render target is bound, then binds that target again whether or
// not the read worked. `w` and `h` receive the output's size, and the buffer is resized to match
// with no padding between rows.
bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    const TextureId was = current;
    if (was) SetRenderTarget(0);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    if (was) SetRenderTarget(was);
    return ok;
}

bool SdlRenderDevice::SavePng(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        error = std::string("render: cannot read the frame: ") + SDL_GetError();
        return false;
    }
    return WritePng(path, rgba, w, h, error);
}

bool SdlRenderDevice::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
                               std::string& error) {
    // The signs are checked first, since a negative size would turn huge in the cast. A 2×2
    // picture needs at least 16 bytes; extra bytes are ignored.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        error = "render: no picture to write to " + path;
        return false;
    }
    // SDL only reads the pixels through the surface, though its signature takes them writable.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("render: cannot wrap the frame: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = "render: cannot write " + path + ": " + IMG_GetError();
    // The surface only borrowed the pixels, so freeing it leaves the caller's vector intact.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
