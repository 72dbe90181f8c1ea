/*
 * Turns an atlas's JSON file and PNG into pixels and a map of checked sprites. Load validates the
 * top-level fields, decodes the image, and only then goes through the sprites, because their
 * bounds check and Analyse need the decoded size and pixels. A problem found in the data, the
 * image or a sprite throws LoadError, so a caller gets a complete atlas or none. Analyse needs no
 * files and can run on any RGBA8 buffer.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataLimits.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

const char* kFolder = "art/atlases/";

// A missing key and a value that ToInt refuses give the same error, so callers can use the result
// without a further check of its type.
int IntKey(const Json& sprite, const char* key, const std::string& where) {
    int value = 0;
    if (!sprite.contains(key) || !ToInt(sprite[key], value))
        throw LoadError(where + ": needs a whole number \"" + key + "\"");
    return value;
}

// A PNG's size from its header, read before decoding: a small file can claim a huge image.
void CheckImageSize(AssetFile& file, const std::string& where) {
    // The 24 bytes cover the 8-byte signature, the length and type of the first chunk (4 bytes
    // each), then the width at offset 16 and the height at offset 20.
    unsigned char head[24] = {};
    const bool whole = file.Read(head, sizeof head) == sizeof head;
    // The rewind comes before any early return, since the decoder has to start at the first byte
    // whatever the header held.
    if (file.Seek(0, AssetFile::From::START) != 0) throw LoadError(where + ": cannot read the image again from its start");
    if (!whole) return;  // too short for a PNG: the decoder says why
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), head)) return;
    // Reads a big-endian number, so the bytes 0, 0, 1, 0 give 256. Each shifted byte is widened to
    // unsigned first, because a byte of 128 or more shifted by 24 would not fit a signed int.
    auto be32 = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const std::uint32_t width = be32(16), height = be32(20);
    // The comparison is unsigned: as an int, a size with its top bit set would be negative and
    // slip under the limit.
    if (width > static_cast<std::uint32_t>(limits::PIXEL_SIDE) || height > static_cast<std::uint32_t>(limits::PIXEL_SIDE))
        throw LoadError(where + ": a " + std::to_string(width) + "x" + std::to_string(height) +
                        " image is larger than an atlas may be (" + std::to_string(limits::PIXEL_SIDE) + " a side)");
}

// Decodes a PNG into RGBA8, whatever format it was stored in.
void DecodeImage(AssetFile file, const std::string& where, Atlas& atlas) {
    CheckImageSize(file, where);
    // Release gives up the stream and the 1 tells SDL_image to close it, on failure too, so
    // nothing is left to close here.
    SDL_Surface* loaded = IMG_Load_RW(file.Release(), 1);
    if (!loaded) throw LoadError(where + ": cannot read the image: " + IMG_GetError());
    // RGBA32 means the bytes lie in the order R, G, B, A on every machine, which is what lets
    // Analyse find alpha at byte 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw LoadError(where + ": cannot convert the image: " + SDL_GetError());
    atlas.width = rgba->w;
    atlas.height = rgba->h;
    atlas.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are copied one at a time because a surface's pitch may include padding, while
        // atlas.rgba is packed at exactly 4 bytes times the width per row.
        const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch;
        std::copy(from, from + static_cast<ptrdiff_t>(rgba->w) * 4, atlas.rgba.begin() + static_cast<ptrdiff_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

// Sorts the sprite by its alpha values, first as a whole and then, if it is large and not fully
// opaque, in cells. The rectangle must lie inside the pixels and have a positive size; nothing is
// checked here. Old pieces are cleared first, so it can be run again on the same sprite.
void Atlas::Analyse(AtlasSprite& s, const std::uint8_t* rgba, int width) {
    enum Kind { EMPTY, MIXED, OPAQUE };
    // What the rectangle holds: nothing, fully opaque pixels only, or anything else.
    auto kindOf = [&](int x0, int y0, int w, int h) {
        bool any = false, all = true;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const std::uint8_t a = rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
                any = any || a != 0;
                all = all && a == 255;
            }
        // The order matters: a fully opaque rectangle also sets `any`, so `all` has to be tested
        // first.
        return all ? OPAQUE : any ? MIXED : EMPTY;
    };
    s.opaque = kindOf(s.x, s.y, s.w, s.h) == OPAQUE;
    s.pieces.clear();
    if (s.opaque || s.w * s.h < AtlasSprite::PIECE_MIN_AREA) return;
    // Cells of one kind side by side in a row make one piece.
    const int cell = AtlasSprite::PIECE_CELL;
    bool saves = false;
    // Cells at the right and bottom edges are cut to fit: a sprite 100 pixels wide has six cells
    // of 16 and a last one of 4. Runs end with their row, so a piece is never taller than one
    // cell.
    for (int y = 0; y < s.h; y += cell) {
        const int h = std::min(cell, s.h - y);
        SpritePiece run;
        Kind runKind = EMPTY;
        for (int x = 0; x < s.w; x += cell) {
            const int w = std::min(cell, s.w - x);
            const Kind k = kindOf(s.x + x, s.y + y, w, h);
            saves = saves || k != MIXED;
            // For a row of cells that are empty, opaque, opaque, mixed, mixed, the pieces are x
            // 16, width 32, opaque, and x 48, width 32, not opaque. Empty runs are tracked like
            // the others but never stored.
            if (run.w > 0 && k == runKind) {
                run.w += w;
                continue;
            }
            if (run.w > 0 && runKind != EMPTY) s.pieces.push_back(run);
            run = {x, y, w, h, k == OPAQUE};
            runKind = k;
        }
        // The last run of a row has no following cell to close it, so it is stored here.
        if (runKind != EMPTY) s.pieces.push_back(run);
    }
    // Wholly mixed art gains nothing from being cut up.
    if (!saves) s.pieces.clear();
}

Atlas Atlas::Load(const AssetDatabase& assets, const std::string& name) {
    // The name becomes part of a path, so separators and dot names are refused to keep the lookup
    // within the atlas folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw LoadError("assets: '" + name + "' is not a valid atlas name");
    Atlas atlas;
    atlas.name = name;
    atlas.file = kFolder + name + ".json";
    if (!assets.Exists(atlas.file)) throw LoadError("assets: there is no atlas named '" + name + "' (" + atlas.file + ")");
    const Json data = assets.ReadJson(atlas.file);
    if (!data.is_object()) throw LoadError(atlas.file + ": an atlas is a JSON object");
    if (!data.contains("image") || !data["image"].is_string())
        throw LoadError(atlas.file + ": needs \"image\", the PNG file beside it");
    if (!data.contains("pixelsPerUnit") || !ToFiniteFloat(data["pixelsPerUnit"], atlas.pixelsPerUnit) || atlas.pixelsPerUnit <= 0)
        throw LoadError(atlas.file + ": needs a positive \"pixelsPerUnit\"");
    if (!data.contains("sprites") || !data["sprites"].is_object())
        throw LoadError(atlas.file + ": needs \"sprites\", an object of sprites by name");

    const std::string image = kFolder + data["image"].get<std::string>();
    const std::string where = atlas.file + ": image '" + image + "'";
    std::optional<AssetFile> file;
    try {
        // Resolving separately from opening gives a bad image path its own message, distinct from
        // a file that cannot be read.
        assets.Resolve(image);
    } catch (const LoadError& e) {
        throw LoadError(atlas.file + ": image: " + e.what());
    }
    try {
        file.emplace(assets.Open(image));
    } catch (const LoadError& e) {
        throw LoadError(where + ": cannot read the image: " + e.what());
    }
    // Sets atlas.width, atlas.height and atlas.rgba, which the sprite loop below reads.
    DecodeImage(std::move(*file), where, atlas);

    for (const auto& [spriteName, sprite] : data["sprites"].items()) {
        const std::string where = atlas.file + ": sprite '" + spriteName + "'";
        if (!sprite.is_object()) throw LoadError(where + ": expected {\"x\", \"y\", \"w\", \"h\", \"pivot\"}");
        AtlasSprite s;
        s.x = IntKey(sprite, "x", where);
        s.y = IntKey(sprite, "y", where);
        s.w = IntKey(sprite, "w", where);
        s.h = IntKey(sprite, "h", where);
        // Analyse would call a rectangle with no pixels opaque, so empty ones must stop here.
        if (s.w <= 0 || s.h <= 0) throw LoadError(where + ": width and height must be positive");
        // Compared without adding, so no rectangle near the int limit wraps into the image.
        if (s.x < 0 || s.y < 0 || s.w > atlas.width - s.x || s.h > atlas.height - s.y)
            throw LoadError(where + ": lies outside the " + std::to_string(atlas.width) + "x" + std::to_string(atlas.height) +
                            " image " + image);
        if (sprite.contains("pivot")) {
            const Json& pivot = sprite["pivot"];
            if (!pivot.is_array() || pivot.size() != 2 || !ToFiniteFloat(pivot[0], s.pivot.x) || !ToFiniteFloat(pivot[1], s.pivot.y))
                throw LoadError(where + ": \"pivot\" is [x, y] in sprite pixels");
        }
        // Runs after the bounds check, since it indexes the pixels directly.
        Analyse(s, atlas.rgba.data(), atlas.width);
        atlas.sprites[spriteName] = std::move(s);
    }
    return atlas;
}

}  // namespace engine
