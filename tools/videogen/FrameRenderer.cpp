/*
 * Turns a frame number into pixels in two stages: the constructor resolves each layer's images and
 * lettering once, then Render finds the shot and paints its layers in order, later ones over
 * earlier ones, onto a shared canvas of int colours. DrawLayer first fills `colors` with the
 * palette under that layer's tint, and the drawing helpers read it through Tinted, so they work
 * for one layer at a time and only after that step. The shot's fades come last, as the canvas is
 * turned into bytes. Canvas and colours are reused between calls, so one renderer must not draw
 * two frames at once.
 */
#include "tools/videogen/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/Palette.h"
#include "tools/videogen/Lettering.h"
#include "tools/videogen/SpriteLibrary.h"

namespace videogen {

namespace {

constexpr int TILE = 16;

// Rounds down even below zero, where a bare cast would round towards zero: -0.5 gives -1, so
// things sliding past the left or top edge keep an even pace.
int Floor(float v) { return static_cast<int>(std::floor(v)); }

// Ground tiles in the order DrawGround picks them: tops (left corner, two middles, right corner),
// then the earth below them the same way.
const char* const kGroundTiles[] = {"tiles/snow_0", "tiles/snow_1", "tiles/snow_2", "tiles/snow_3",
                                    "tiles/snow_8", "tiles/snow_9", "tiles/snow_10", "tiles/snow_11"};

// A layer's own opacity at `t`, with its fades at both ends of its time; 0..256.
int Opacity(const Layer& l, float t) {
    float a = l.alpha.At(t)[0];
    // The nearer end of the layer's time decides: with a fade of 0.5, a layer 0.1 after its start
    // has 0.2 of its alpha. A layer shorter than two fades never reaches its full alpha.
    if (l.fade > 0) a *= std::clamp(std::min((t - l.start) / l.fade, (l.end - t) / l.fade), 0.0f, 1.0f);
    // The scale ends at 256, not 255, so full opacity reaches the plain overwrite in Blend.
    return static_cast<int>(std::lround(std::clamp(a, 0.0f, 1.0f) * 256));
}

}  // namespace

// Both arguments are kept by reference and must outlive the renderer. `prepared` mirrors the
// board's shots and layers index for index, which is how Render pairs them.
FrameRenderer::FrameRenderer(const Storyboard& board, const SpriteLibrary& sprites)
    : board(board), sprites(sprites), canvas(static_cast<size_t>(WIDTH) * HEIGHT) {
    for (size_t s = 0; s < board.shots.size(); ++s) {
        std::vector<Prepared>& shot = prepared.emplace_back();
        for (size_t i = 0; i < board.shots[s].layers.size(); ++i) {
            const Layer& l = board.shots[s].layers[i];
            Prepared& p = shot.emplace_back();
            try {
                if (l.kind == Layer::Kind::SPRITE) p.frames = sprites.Frames(l.sprite);
                if (l.kind == Layer::Kind::GROUND)
                    for (const char* tile : kGroundTiles) p.frames.push_back(sprites.Frames(tile).front());
                if (l.kind == Layer::Kind::TEXT) p.lettering = Letter(l.text, l.style, sprites.palette());
                // The colour itself is dropped; looking it up here lets a failed lookup surface
                // now, with the layer's place in the message, and not in the middle of rendering.
                if (l.kind == Layer::Kind::FILL || l.kind == Layer::Kind::LIGHT) (void)sprites.palette()[l.color];
                // DrawLayer indexes with these numbers unchecked, so they must be in range here. A
                // layer kind that loads no images has no valid frame number at all.
                for (int f : l.frames)
                    if (f < 0 || f >= static_cast<int>(p.frames.size())) throw std::runtime_error("frame " + std::to_string(f) + " does not exist");
            } catch (const std::exception& e) {
                throw std::runtime_error(board.name + ".shots[" + std::to_string(s) + "].layers[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
}

void FrameRenderer::Render(int index, std::vector<std::uint8_t>& rgba) {
    float t = static_cast<float>(index) / static_cast<float>(board.fps);
    // Takes off the length of each finished shot until `t` counts from its own shot's start: with
    // shots of 2 and 3 seconds, 2.5 becomes 0.5 in the second. An index past the end stays in the
    // last shot.
    size_t s = 0;
    while (s + 1 < board.shots.size() && t >= board.shots[s].duration) t -= board.shots[s++].duration;
    const Shot& shot = board.shots[s];
    std::fill(canvas.begin(), canvas.end(), Rgb{0, 0, 0});
    const Keyframes::Value camera = shot.camera.At(t);
    for (size_t i = 0; i < shot.layers.size(); ++i) {
        const Layer& l = shot.layers[i];
        // The end is exclusive, so of two layers that meet at one time only the later one shows on
        // that frame.
        if (t < l.start || t >= l.end) continue;
        DrawLayer(l, prepared[s][i], t, camera);
    }
    // Fades to and from black at the shot's ends.
    float light = 1;
    if (shot.fadeIn > 0) light = std::min(light, t / shot.fadeIn);
    // One frame's time is taken off so that the shot's last frame, which starts that much before
    // the end, is already black. Where both fades overlap, the darker one wins.
    if (shot.fadeOut > 0) light = std::min(light, (shot.duration - t - 1.0f / static_cast<float>(board.fps)) / shot.fadeOut);
    // At 256 the shift by 8 below gives each channel back unchanged; 255 would darken the whole
    // picture slightly.
    const int scale = static_cast<int>(std::lround(std::clamp(light, 0.0f, 1.0f) * 256));
    rgba.resize(canvas.size() * 4);
    for (size_t i = 0; i < canvas.size(); ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(canvas[i].r * scale >> 8);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(canvas[i].g * scale >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(canvas[i].b * scale >> 8);
        rgba[i * 4 + 3] = 255;
    }
}

void FrameRenderer::DrawLayer(const Layer& l, const Prepared& p, float t, Keyframes::Value camera) {
    const int alpha = Opacity(l, t);
    if (alpha <= 0) return;
    // The layer's colours at this moment, looked up once instead of at every pixel.
    const Keyframes::Value m = l.tint.empty() ? Keyframes::Value{1, 1, 1} : l.tint.At(t);
    // A tint above 1 brightens, hence the clamp: 200 at 1.5 would be 300 and becomes 255.
    auto scaled = [](int v, float f) { return std::clamp(static_cast<int>(std::lround(static_cast<float>(v) * f)), 0, 255); };
    colors.resize(sprites.palette().size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const artgen::Rgba& k = sprites.palette().Color(static_cast<std::uint8_t>(i));
        colors[i] = {scaled(k.r, m[0]), scaled(k.g, m[1]), scaled(k.b, m[2])};
    }
    const Keyframes::Value at = l.position.At(t);
    // Parallax 0 pins a layer to the screen and 1 moves it fully with the camera: at 0.5, a camera
    // at 100 puts a layer placed at 80 on screen x 30.
    const float x = at[0] - camera[0] * l.parallax, y = at[1] - camera[1] * l.parallax;
    switch (l.kind) {
        case Layer::Kind::SPRITE: {
            const int count = static_cast<int>(l.frames.empty() ? p.frames.size() : l.frames.size());
            int step = Floor((t - l.start) * l.fps);
            // With 4 frames at 10 fps, 0.65 after the start is step 6: a looping layer shows step
            // 2, any other holds step 3, its last.
            step = l.loop ? step % count : std::min(step, count - 1);
            // A frame list of the layer's own maps the step to a sprite frame, so frames can
            // repeat or change order; without one the step is the frame.
            const artgen::Image& image = *p.frames[static_cast<size_t>(l.frames.empty() ? step : l.frames[static_cast<size_t>(step)])];
            const int w = image.width() * l.scale, h = image.height() * l.scale;
            int left = Floor(x), top = Floor(y);
            if (l.anchor == Layer::Anchor::BOTTOM || l.anchor == Layer::Anchor::CENTRE) left -= w / 2;
            if (l.anchor == Layer::Anchor::BOTTOM || l.anchor == Layer::Anchor::BOTTOM_LEFT) top -= h;
            if (l.anchor == Layer::Anchor::CENTRE) top -= h / 2;
            if (!l.repeat) {
                DrawImage(image, left, top, l.scale, l.flip, alpha);
                break;
            }
            // Side by side over the whole width, wherever the camera is.
            left = ((left % w) + w) % w - w;
            // `left` now lies from -w to -1, because the second % removes the negative remainder:
            // with w = 50, -120 becomes -20. The first copy thus starts left of the screen and no
            // gap opens there.
            for (int px = left; px < WIDTH; px += w) DrawImage(image, px, top, l.scale, l.flip, alpha);
            break;
        }
        // Only the camera's shift is passed for x, as the ground's extent comes from groundFrom
        // and groundTo; the layer's x position has no effect here.
        case Layer::Kind::GROUND: DrawGround(l, p, -camera[0] * l.parallax, y, alpha); break;
        case Layer::Kind::SNOW: DrawSnow(l, t, camera[0] * l.parallax, alpha); break;
        case Layer::Kind::TEXT: {
            const artgen::Image& text = p.lettering;
            // Centred on x with its top at y. The scale is 1 because Letter has already enlarged
            // the glyphs.
            DrawImage(text, Floor(x) - text.width() / 2, Floor(y), 1, false, alpha);
            break;
        }
        case Layer::Kind::FILL: {
            const Rgb c = Tinted(sprites.palette()[l.color]);
            for (int py = 0; py < HEIGHT; ++py)
                for (int px = 0; px < WIDTH; ++px) Blend(px, py, c, alpha);
            break;
        }
        case Layer::Kind::LIGHT: DrawLight(Tinted(sprites.palette()[l.color]), x, y, l.radius, alpha); break;
    }
}

void FrameRenderer::DrawLight(Rgb c, float cx, float cy, float radius, int alpha) {
    // Added on top, strongest in the middle and fading smoothly to nothing at the radius.
    for (int py = std::max(0, Floor(cy - radius)); py < std::min(HEIGHT, Floor(cy + radius) + 1); ++py)
        for (int px = std::max(0, Floor(cx - radius)); px < std::min(WIDTH, Floor(cx + radius) + 1); ++px) {
            const float d = std::hypot(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy) / radius;
            if (d >= 1) continue;
            // The square makes the light drop quickly: at half the radius and full alpha, f is 64
            // of 256.
            const int f = static_cast<int>((1 - d) * (1 - d) * static_cast<float>(alpha));
            Rgb& p = canvas[static_cast<size_t>(py) * WIDTH + px];
            p.r = std::min(255, p.r + c.r * f / 256);
            p.g = std::min(255, p.g + c.g * f / 256);
            p.b = std::min(255, p.b + c.b * f / 256);
        }
}

void FrameRenderer::DrawImage(const artgen::Image& image, int x, int y, int scale, bool flip, int alpha) {
    const int w = image.width() * scale, h = image.height() * scale;
    // Cutting the box to the screen first keeps px - x and py - y from going negative below; an
    // image wholly outside gives an empty range.
    const int x0 = std::max(0, x), x1 = std::min(WIDTH, x + w), y0 = std::max(0, y), y1 = std::min(HEIGHT, y + h);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            int sx = (px - x) / scale;
            if (flip) sx = image.width() - 1 - sx;
            // Colour index 0 is transparent and leaves the canvas as it was.
            if (const std::uint8_t c = image.At(sx, (py - y) / scale)) Blend(px, py, Tinted(c), alpha);
        }
}

void FrameRenderer::DrawGround(const Layer& l, const Prepared& p, float shiftX, float top, int alpha) {
    // groundTo is exclusive: from 0 to 64 covers columns 0 to 3, and the -1 keeps column 4 out.
    const int first = Floor(static_cast<float>(l.groundFrom) / TILE), last = Floor(static_cast<float>(l.groundTo - 1) / TILE);
    for (int column = first; column <= last; ++column) {
        const int x = Floor(static_cast<float>(column * TILE) + shiftX);
        if (x + TILE <= 0 || x >= WIDTH) continue;
        for (int row = 0; Floor(top) + row * TILE < HEIGHT; ++row) {
            // Corners at the ends, and the two middle tiles mixed along the row so it never looks stamped.
            const int middle = 1 + static_cast<int>(artgen::Noise(column, row, 51) * 2);
            // `first` is tested before `last`, so ground one column wide shows just the left
            // corner. The middle choice depends on column and row alone, so a tile keeps its look
            // while the camera moves.
            const int pick = column == first ? 0 : column == last ? 3 : middle;
            DrawImage(*p.frames[static_cast<size_t>(pick + (row ? 4 : 0))], x, Floor(top) + row * TILE, 1, false, alpha);
        }
    }
}

// Each flake's place is worked out from its number, the seed and `t`, with nothing carried over
// between frames, so frames can be drawn in any order.
void FrameRenderer::DrawSnow(const Layer& l, float t, float shiftX, int alpha) {
    const artgen::Palette& palette = sprites.palette();
    const Rgb near = Tinted(palette["snow_white"]), far = Tinted(palette["snow_mid"]);
    // The extra 16 pixels, half of them before each edge, let flakes wrap around out of sight.
    constexpr float SPAN_X = WIDTH + 16, SPAN_Y = HEIGHT + 16;
    for (int i = 0; i < l.flakes; ++i) {
        // Each flake has its own depth: far ones are small, slow and dim, near ones big and quick.
        const float depth = artgen::Noise(i, 0, l.seed);
        const float speed = l.fall * (0.4f + depth);
        const float drift = std::sin(t * (0.8f + depth) + artgen::Noise(i, 1, l.seed) * 6.283f) * 3;
        float x = artgen::Noise(i, 2, l.seed) * SPAN_X + (l.wind * (0.4f + depth) * t) + drift - shiftX * (0.5f + depth);
        float y = artgen::Noise(i, 3, l.seed) * SPAN_Y + speed * t;
        // Wind or camera can push x below zero and fmod keeps the sign, so a span is added and
        // wrapped again: -10 becomes 326, then 318 on screen.
        x = std::fmod(std::fmod(x, SPAN_X) + SPAN_X, SPAN_X) - 8;
        y = std::fmod(y, SPAN_Y) - 8;
        // A depth of 0.8 gives a bright 2x2 flake, 0.5 a bright single pixel, and 0.3 a single
        // pixel in the far colour at three quarters of the alpha.
        const int px = Floor(x), py = Floor(y), size = depth > 0.75f ? 2 : 1;
        const Rgb c = depth > 0.4f ? near : far;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) Blend(px + dx, py + dy, c, depth > 0.4f ? alpha : alpha * 3 / 4);
    }
}

void FrameRenderer::Blend(int x, int y, Rgb c, int alpha) {
    // DrawSnow relies on this check, since its flakes may lie partly or wholly off the screen.
    if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) return;
    Rgb& d = canvas[static_cast<size_t>(y) * WIDTH + x];
    if (alpha >= 256) {
        d = c;
        return;
    }
    // Moves each channel alpha/256 of the way to the new colour: from 100 towards 200 at 64 gives
    // 125. Signed ints let it move down as well.
    d.r += (c.r - d.r) * alpha / 256;
    d.g += (c.g - d.g) * alpha / 256;
    d.b += (c.b - d.b) * alpha / 256;
}

FrameRenderer::Rgb FrameRenderer::Tinted(std::uint8_t color) const { return colors[color]; }

}  // namespace videogen
