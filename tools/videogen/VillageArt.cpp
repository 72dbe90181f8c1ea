/*
 * Draws the village sprites, two houses, a fence and a lamp, and adds them to the atlas it is
 * given. DrawVillage describes each house in a House record, which DrawHouse turns into an image.
 * Shapes are painted from back to front, later ones covering earlier ones, so the order of the
 * calls is part of the picture. Irregular details come from Noise, called with coordinates and a
 * fixed seed.
 */
#include <cmath>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/videogen/SceneryArt.h"

namespace videogen {

using artgen::Image;
using artgen::Noise;
using artgen::Palette;
using artgen::Ramp;
using artgen::Vec2;

namespace {

struct House {
    int width, height;    // the sprite; the house stands on its bottom row
    int wallTop;          // where the walls meet the eaves
    int doorX;            // left edge of the door
    std::vector<int> windows;  // left edges of the lit windows
    // Left edge of the chimney, which is 7 wide. It must lie right of the sprite's middle, because
    // its foot is worked out from the right slope.
    int chimneyX;
    std::uint32_t seed;
};

// A lit window: warm panes behind a cross of glazing bars, snow on the sill.
void Window(Image& img, const Palette& c, int x, int y) {
    // The frame is filled first, then the glass inside it, then the bright and dark corners. The
    // bars come after these so that they cut across all three colours. The sill reaches one pixel
    // past the frame on both sides, so a window needs 12 columns and 11 rows.
    img.Rect(x, y, 10, 9, c["brown_dark"]);
    img.Rect(x + 1, y + 1, 8, 7, c["fire_yellow"]);
    img.Rect(x + 1, y + 1, 3, 3, c["fire_white"]);
    img.Rect(x + 5, y + 5, 4, 3, c["fire_orange"]);
    img.Rect(x + 4, y + 1, 1, 7, c["brown_dark"]);
    img.Rect(x + 1, y + 4, 8, 1, c["brown_dark"]);
    img.Rect(x - 1, y + 9, 12, 1, c["snow_light"]);
    img.Rect(x - 1, y + 10, 12, 1, c["snow_shadow"]);
}

Image DrawHouse(const House& h, const Palette& c) {
    Image img(h.width, h.height);
    // Six columns stay free on either side for the roof to overhang: a 64 wide cottage has walls
    // from 6 to 57.
    const int left = 6, right = h.width - 7, bottom = h.height - 1;
    // Timber walls: planks, darker towards the shaded right side, on a stone footing.
    for (int y = h.wallTop; y <= bottom - 5; ++y)
        for (int x = left; x <= right; ++x) {
            // Every fourth row is a seam, counted from the top of the wall: rows 31, 35 and so on
            // for a wall that starts at 28.
            const bool seam = (y - h.wallTop) % 4 == 3;
            const bool shade = x > right - 4;
            std::uint8_t k = seam ? c["brown_dark"] : shade ? c["brown_dark"] : c["brown_mid"];
            if (!seam && !shade && Noise(x, y, h.seed) > 0.93f) k = c["brown_light"];
            img.Set(x, y, k);
        }
    // Three posts, each 2 wide, at the left, middle and right. For the cottage the step is 51 / 2
    // = 25, giving 6, 31 and 56, so the last post ends on the wall's edge at 57. They stop just
    // above the footing.
    for (int x = left; x <= right; x += (right - left) / 2) img.Rect(x, h.wallTop, 2, bottom - 4 - h.wallTop, c["brown_dark"]);
    for (int y = bottom - 4; y <= bottom; ++y)
        for (int x = left - 1; x <= right + 1; ++x) {
            // The middle one of the five rows is mortar, leaving two courses of stones. Joints
            // come every 6 columns, and the lower course is shifted by 3, half a stone.
            const bool mortar = y == bottom - 2 || (x + (y > bottom - 2 ? 3 : 0)) % 6 == 0;
            img.Set(x, y, mortar ? c["stone_deep"] : Noise(x, y, h.seed + 1) > 0.6f ? c["stone_mid"] : c["stone_light"]);
        }
    // The door, with its iron ring and a drift against it.
    const int doorTop = bottom - 18;
    // The door's 14 rows start 18 above the bottom row, so it ends directly above the five rows of
    // footing.
    img.Rect(h.doorX, doorTop, 11, 14, c["brown_dark"]);
    img.Rect(h.doorX + 1, doorTop + 1, 9, 13, c["brown_mid"]);
    for (int x = h.doorX + 3; x < h.doorX + 10; x += 3) img.Rect(x, doorTop + 1, 1, 13, c["brown_dark"]);
    img.Set(h.doorX + 7, doorTop + 8, c["gold_light"]);
    // Windows are painted after the door and would cover it, so their columns must not overlap.
    for (int x : h.windows) Window(img, c, x, h.wallTop + 6);
    // The roof: a dark timber edge under a thick cap of snow, lit on the left slope.
    const float apexX = static_cast<float>(h.width) / 2, apexY = 3, eave = static_cast<float>(h.wallTop) + 2;
    const Ramp timber{c["red_mid"], c["red_dark"], c["red_dark"], c["brown_dark"]};
    // This edge lies a little lower than the snow cap painted later, so a strip of timber stays
    // visible along the eaves.
    artgen::FillPolygon(img, {{apexX, apexY + 1}, {static_cast<float>(h.width) - 0.5f, eave + 1}, {0.5f, eave + 1}}, timber);
    // The chimney stands out of the right slope.
    const float slope = (eave - apexY) / (static_cast<float>(h.width) / 2);
    // Follows the slope down to the chimney's left edge and goes 4 rows deeper, which sinks the
    // foot there below the roofline. For the cottage that is 3 + 27 / 32 * 10 = 11.4, cut to 11,
    // plus 4 = 15.
    const int chimneyTop = 6, chimneyBase = static_cast<int>(apexY + slope * (static_cast<float>(h.chimneyX) - apexX)) + 4;
    const Ramp stone{c["stone_light"], c["stone_light"], c["stone_mid"], c["stone_dark"]};
    artgen::FillPolygon(img, {{static_cast<float>(h.chimneyX), static_cast<float>(chimneyTop)}, {static_cast<float>(h.chimneyX) + 7, static_cast<float>(chimneyTop)},
                              {static_cast<float>(h.chimneyX) + 7, static_cast<float>(chimneyBase)}, {static_cast<float>(h.chimneyX), static_cast<float>(chimneyBase)}},
                        stone);
    img.Rect(h.chimneyX, chimneyTop + 3, 7, 1, c["stone_deep"]);
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    img.Ellipse(static_cast<float>(h.chimneyX) + 3.5f, static_cast<float>(chimneyTop), 5, 2.2f, snow);
    // Painted after the chimney so that the snow lies over its foot.
    artgen::FillPolygon(img, {{apexX, apexY - 1}, {static_cast<float>(h.width) + 0.5f, eave - 1.5f}, {static_cast<float>(h.width) - 2, eave},
                              {2, eave}, {-0.5f, eave - 1.5f}},
                        snow);
    // Lumps of snow hang over the eaves, and icicles under them.
    for (float x = 3; x < static_cast<float>(h.width) - 3; x += 5.5f)
        img.Ellipse(x, eave - 0.5f, 3.2f, 1.8f + Noise(static_cast<int>(x), 0, h.seed) * 0.8f, snow);
    for (int x = 4; x < h.width - 4; x += 3) {
        // The length varies with Noise: a value of 0.6 gives 1 + 2 = 3 pixels. The lowest pixel
        // takes the other ice colour, as the tip.
        const int length = 1 + static_cast<int>(Noise(x, 1, h.seed) * 4);
        for (int d = 0; d < length; ++d) img.Set(x, static_cast<int>(eave) + 2 + d, d + 1 == length ? c["ice_mid"] : c["ice_light"]);
    }
    // The outline comes last, when the silhouette is complete; shapes added later would have none.
    img.Outline(c["outline"]);
    return img;
}

Image Fence(const Palette& c) {
    Image img(50, 18);
    const Ramp wood{c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    img.Limb(1, 8, 49, 8, 2, wood);
    img.Limb(1, 13, 49, 13, 2, wood);
    // Posts stand at 4, 18, 32 and 46, painted over both rails, each with its own cap of snow.
    for (float x = 4; x < 50; x += 14) {
        img.Limb(x, 4, x, 16.5f, 3, wood);
        img.Ellipse(x, 3.5f, 2.5f, 1.5f, snow);
    }
    // Leaves a broken line of snow just above the upper rail. Changing the fixed 2 or the seed 5
    // moves the gaps.
    for (int x = 1; x < 49; ++x)
        if (Noise(x, 2, 5) > 0.4f) img.Set(x, 6, c["snow_light"]);
    img.Outline(c["outline"]);
    return img;
}

Image Lamp(const Palette& c) {
    Image img(14, 40);
    const Ramp iron{c["steel_mid"], c["steel_dark"], c["steel_dark"], c["steel_deep"]};
    img.Limb(7, 12, 7, 38.5f, 2, iron);
    img.Limb(3.5f, 38, 10.5f, 38, 2, iron);
    // The lantern's last row is 12, where the pole begins, so no gap shows between them.
    img.Rect(4, 5, 7, 8, c["steel_deep"]);
    img.Rect(5, 6, 5, 6, c["fire_yellow"]);
    img.Rect(6, 7, 2, 3, c["fire_white"]);
    img.Rect(3, 4, 9, 1, c["steel_dark"]);
    const Ramp snow{c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    img.Ellipse(7.5f, 3, 4, 1.8f, snow);
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawVillage(const Palette& c, artgen::AtlasBuilder& atlas) {
    // The values follow the order of House's fields, so a field added in the middle of that struct
    // would shift them.
    const House cottage{64, 56, 28, 14, {38}, 42, 11};
    const House hall{88, 66, 34, 38, {14, 64}, 62, 12};
    atlas.Add("cottage", DrawHouse(cottage, c), cottage.width / 2, cottage.height);
    atlas.Add("hall", DrawHouse(hall, c), hall.width / 2, hall.height);
    // As for the houses, the two numbers are half the image's width and its full height, the
    // middle of its bottom edge. Here they are written out, so change them along with the sizes in
    // Fence and Lamp.
    atlas.Add("fence", Fence(c), 25, 18);
    atlas.Add("lamp", Lamp(c), 7, 40);
}

}  // namespace videogen
