// FrameRenderer: draws any frame of a storyboard as a 320x180 picture: the frame's shot, its camera
// and its layers at that moment, then the shot's fades. The same frame number always gives the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Image.h"
#include "tools/videogen/Storyboard.h"

namespace videogen {

class SpriteLibrary;

class FrameRenderer {
public:
    /// Looks up every sprite the storyboard names and letters its texts; throws naming the layer at fault.
    FrameRenderer(const Storyboard& board, const SpriteLibrary& sprites);

    /// Frame `index` (0 to FrameCount() - 1) as opaque RGBA, WIDTH x HEIGHT, rows top to bottom.
    void Render(int index, std::vector<std::uint8_t>& rgba);

private:
    struct Prepared {
        std::vector<const artgen::Image*> frames;  // a sprite's frames, or the tiles of the ground
        artgen::Image lettering;
    };
    struct Rgb {
        int r, g, b;
    };
    void DrawLayer(const Layer& layer, const Prepared& prepared, float t, Keyframes::Value camera);
    void DrawImage(const artgen::Image& image, int x, int y, int scale, bool flip, int alpha);
    void DrawGround(const Layer& layer, const Prepared& prepared, float screenX, float screenY, int alpha);
    void DrawSnow(const Layer& layer, float t, float shiftX, int alpha);
    void DrawLight(Rgb c, float cx, float cy, float radius, int alpha);
    void Blend(int x, int y, Rgb c, int alpha);
    /// A palette colour through the tint of the layer being drawn.
    Rgb Tinted(std::uint8_t color) const;

    const Storyboard& board;
    const SpriteLibrary& sprites;
    std::vector<std::vector<Prepared>> prepared;  // per shot, per layer
    std::vector<Rgb> canvas;
    std::vector<Rgb> colors;  // the palette through the tint of the layer being drawn
};

}  // namespace videogen
