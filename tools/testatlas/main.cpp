// testatlas: writes the placeholder atlases the render tests and the RenderTest scene draw with,
// until the art pipeline's atlases replace them. Run from the repository root:
//   testatlas            (writes assets/art/atlases/test_demo.* and the test fixture test_solid.*)
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace {

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

// A picture being painted, with the sprite table that goes with it.
class Sheet {
public:
    Sheet(int w, int h) : w(w), h(h), pixels(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0}) {}

    void Set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w && y < h) pixels[static_cast<size_t>(y * w + x)] = c;
    }
    void Fill(int x, int y, int fw, int fh, Rgba c) {
        for (int j = y; j < y + fh; ++j)
            for (int i = x; i < x + fw; ++i) Set(i, j, c);
    }
    void Sprite(const std::string& name, int x, int y, int sw, int sh, int px, int py) {
        sprites[name] = {{"x", x}, {"y", y}, {"w", sw}, {"h", sh}, {"pivot", {px, py}}};
    }

    bool Write(const std::string& folder, const std::string& name) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) {
                const Rgba& c = pixels[static_cast<size_t>(y * w + x)];
                row[x * 4 + 0] = c.r;
                row[x * 4 + 1] = c.g;
                row[x * 4 + 2] = c.b;
                row[x * 4 + 3] = c.a;
            }
        }
        const std::string png = folder + "/" + name + ".png";
        const bool ok = IMG_SavePNG(s, png.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) return false;
        engine::Json data = {{"image", name + ".png"}, {"pixelsPerUnit", 16}, {"sprites", sprites}};
        std::ofstream out(folder + "/" + name + ".json");
        out << data.dump(2) << "\n";
        return static_cast<bool>(out);
    }

private:
    int w, h;
    std::vector<Rgba> pixels;
    engine::Json sprites = engine::Json::object();
};

// One palette for the demo: cold light from the upper left.
const Rgba SNOW{236, 242, 250}, SNOW_SHADE{178, 196, 222}, EARTH{92, 70, 62}, EARTH_DARK{64, 48, 46}, STONE{120, 128, 148},
    WOOD{150, 98, 58}, WOOD_DARK{104, 66, 40}, PINE{46, 96, 84}, PINE_DARK{30, 64, 60}, SKIN{232, 190, 150},
    STEEL{170, 184, 204}, STEEL_DARK{96, 106, 130}, CAPE{176, 52, 60}, HILL{88, 110, 150}, HILL_LIGHT{120, 142, 180};

Sheet Demo() {
    Sheet s(128, 64);
    // Snowy ground top and plain earth, 16×16 tiles.
    s.Fill(0, 0, 16, 16, EARTH);
    s.Fill(0, 0, 16, 5, SNOW);
    for (int x = 0; x < 16; ++x) s.Set(x, 5 + (x * 7 % 3 == 0 ? 1 : 0), SNOW_SHADE);
    for (int i = 0; i < 6; ++i) s.Set((i * 5 + 3) % 16, 9 + (i * 3) % 6, EARTH_DARK);
    s.Sprite("ground_top", 0, 0, 16, 16, 0, 0);
    s.Fill(16, 0, 16, 16, EARTH);
    for (int i = 0; i < 10; ++i) s.Set(16 + (i * 7 + 2) % 16, (i * 5 + 1) % 16, EARTH_DARK);
    for (int i = 0; i < 4; ++i) s.Set(16 + (i * 11 + 5) % 16, (i * 9 + 4) % 16, STONE);
    s.Sprite("ground", 16, 0, 16, 16, 0, 0);
    // A crate.
    s.Fill(32, 0, 16, 16, WOOD);
    s.Fill(32, 0, 16, 2, WOOD_DARK);
    s.Fill(32, 14, 16, 2, WOOD_DARK);
    s.Fill(32, 0, 2, 16, WOOD_DARK);
    s.Fill(46, 0, 2, 16, WOOD_DARK);
    for (int i = 0; i < 12; ++i) s.Set(34 + i, 2 + i, WOOD_DARK);
    s.Fill(32, 0, 16, 3, SNOW);
    s.Sprite("crate", 32, 0, 16, 16, 8, 16);
    // A small knight, 12×20, standing on its pivot.
    const int kx = 48;
    s.Fill(kx + 4, 1, 5, 5, STEEL);        // helmet
    s.Fill(kx + 5, 3, 3, 2, SKIN);         // face
    s.Fill(kx + 3, 6, 7, 8, STEEL);        // body
    s.Fill(kx + 3, 6, 1, 8, STEEL_DARK);   // shaded side
    s.Fill(kx + 2, 7, 1, 9, CAPE);         // cape
    s.Fill(kx + 4, 14, 2, 6, STEEL_DARK);  // legs
    s.Fill(kx + 7, 14, 2, 6, STEEL_DARK);
    s.Fill(kx + 10, 4, 1, 10, STEEL);      // sword
    s.Fill(kx + 9, 11, 3, 1, WOOD_DARK);
    s.Sprite("knight", kx, 0, 12, 20, 6, 20);
    // A pine, 24×40.
    const int px = 64;
    s.Fill(px + 10, 32, 4, 8, WOOD_DARK);
    for (int row = 0; row < 32; ++row) {
        const int half = 2 + (row % 10) * 9 / 10 + row / 4;
        s.Fill(px + 12 - half / 2 - 1, row, half + 2, 1, row % 10 < 2 ? SNOW : PINE);
        s.Set(px + 12 + half / 2, row, PINE_DARK);
    }
    s.Sprite("pine", px, 0, 24, 40, 12, 40);
    // A far hill for the background, 32×24.
    const int hx = 96;
    for (int x = 0; x < 32; ++x) {
        const int top = static_cast<int>(4 + 10 * (1 - std::sin(static_cast<double>(x) / 31 * 3.14159)));
        s.Fill(hx + x, top, 1, 24 - top, x < 14 ? HILL_LIGHT : HILL);
        s.Set(hx + x, top, SNOW);
    }
    s.Sprite("hill", hx, 0, 32, 24, 16, 24);
    // A snowflake and a spark for effects, 4×4.
    s.Fill(0, 16, 4, 4, Rgba{0, 0, 0, 0});
    s.Set(1, 16, SNOW);
    s.Fill(0, 17, 3, 1, SNOW);
    s.Set(1, 18, SNOW);
    s.Sprite("flake", 0, 16, 3, 3, 1, 1);
    return s;
}

// Flat colours at known places, so tests can look for exact pixels.
Sheet Solid() {
    Sheet s(48, 16);
    s.Fill(0, 0, 16, 16, Rgba{255, 0, 0});
    s.Sprite("red", 0, 0, 16, 16, 8, 16);
    s.Fill(16, 0, 16, 16, Rgba{0, 255, 0});
    s.Sprite("green", 16, 0, 16, 16, 8, 16);
    s.Fill(32, 0, 8, 16, Rgba{0, 0, 255});
    s.Fill(40, 0, 8, 16, Rgba{255, 255, 0});
    s.Sprite("halves", 32, 0, 16, 16, 0, 0);  // blue left half, yellow right half, pivot top left
    return s;
}

}  // namespace

int main(int, char**) {
    const bool ok = Demo().Write("assets/art/atlases", "test_demo") &&
                    Solid().Write("tests/fixtures/assets/art/atlases", "test_solid");
    if (!ok) {
        std::fprintf(stderr, "testatlas: cannot write the atlases (run it from the repository root): %s\n", IMG_GetError());
        return 1;
    }
    std::printf("testatlas: wrote assets/art/atlases/test_demo and tests/fixtures/assets/art/atlases/test_solid\n");
    return 0;
}
