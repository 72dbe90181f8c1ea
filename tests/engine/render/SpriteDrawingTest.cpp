/*
 * Builds small scenes, draws them through the render fixture and reads single window pixels back
 * to check where sprites, tiles, texts and lights land and with what colour. A test fills the
 * active scene, calls Draw and then samples with At; WX and WY turn world points into the window
 * pixels to sample. A change to a component shows up only after another Draw, so tests that alter
 * a scene draw again before reading. The bounds test needs no drawing, as it reads the computed
 * box directly.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/render/Light2D.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Pixel;
using render_testing::RenderFixture;

namespace {

// Compared exactly, channel by channel. BLACK is also what the checks expect where nothing covers
// the background.
const Pixel RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, YELLOW{255, 255, 0}, BLACK{0, 0, 0};

// The window pixel (1280×720, four window pixels a picture pixel) showing the world point, for a camera at the origin.
int WX(float x) { return static_cast<int>((160 + x * 16) * 4); }
// World y grows upwards and window rows grow downwards, hence the minus: y 0.5 gives (90 - 8) * 4
// = row 328, above row 360 for y 0.
int WY(float y) { return static_cast<int>((90 - y * 16) * 4); }

}  // namespace

TEST(SpriteDrawing, ScreenshotShowsSpriteWherePivotPlacesIt) {
    RenderFixture f;
    f.Sprite("Red", "test_solid/red", {0, 0, 0});  // pivot bottom centre: covers x -0.5..0.5, y 0..1
    f.Draw();
    EXPECT_EQ(f.At(WX(0), WY(0.5f)), RED);
    EXPECT_EQ(f.At(WX(-0.45f), WY(0.95f)), RED);
    EXPECT_EQ(f.At(WX(0), WY(-0.1f)), BLACK) << "nothing below the pivot";
    EXPECT_EQ(f.At(WX(0.6f), WY(0.5f)), BLACK);

    // The same frame written as a PNG reads back with the same pixels.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("frostbound_sprite_shot_" + std::to_string(getpid()) + ".png")).string();
    std::string error;
    // SavePng is called on the SDL device class, so the cast must succeed first. With another
    // device the pointer is null and the assertion stops the test before the call.
    auto* device = dynamic_cast<SdlRenderDevice*>(&f.renderer->device());
    ASSERT_TRUE(device && device->SavePng(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    // Fixes the byte order in memory to r, g, b, a, whatever format the loader chose, so that the
    // bytes can be read by index below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    // Rows are pitch bytes apart, which may be more than width * 4. The sample is row 328, column
    // 640, so 2560 bytes into that row.
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + WY(0.5f) * rgba->pitch + WX(0) * 4;
    EXPECT_EQ((Pixel{p[0], p[1], p[2]}), RED);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::remove(file.c_str());
}

TEST(SpriteDrawing, SortingLayersThenOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char *redLayer;
        int redOrder;
        float redZ;
        const char* greenLayer;
        int greenOrder;
        float greenZ;
        Pixel top;
    };
    // The first two cases let the layer decide, the second even against an order of 50. The next
    // two share a layer, so the higher order wins: 3 over 2, then 1 over -1. The last two tie on
    // both, and the smaller z, nearer the camera, is on top: 1 before 2, then -5 before 5.
    for (const Case& c : {Case{"Default", 0, 0, "Foreground", 0, 0, GREEN}, Case{"Effects", 0, 0, "Foreground", 50, 0, RED},
                          Case{"Background", 3, 0, "Background", 2, 0, RED}, Case{"Default", -1, 0, "Default", 1, 0, GREEN},
                          Case{"Default", 0, 1, "Default", 0, 2, RED}, Case{"Default", 0, 5, "Default", 0, -5, GREEN}}) {
        RenderFixture f;
        // Green is made first, so it would be under red if nothing else decided.
        SpriteRenderer& green = f.Sprite("Green", "test_solid/green", {0, 0, c.greenZ});
        green.sortingLayerName = c.greenLayer;
        green.sortingOrder = c.greenOrder;
        SpriteRenderer& red = f.Sprite("Red", "test_solid/red", {0, 0, c.redZ});
        red.sortingLayerName = c.redLayer;
        red.sortingOrder = c.redOrder;
        f.Draw();
        EXPECT_EQ(f.At(WX(0), WY(0.5f)), c.top) << c.redLayer << c.redOrder << " z" << c.redZ << " vs " << c.greenLayer
                                                << c.greenOrder << " z" << c.greenZ;
    }
}

TEST(SpriteDrawing, MirroringTurnsTheSpriteOverItsPivot) {
    RenderFixture f;
    SpriteRenderer& s = f.Sprite("Halves", "test_solid/halves", {0, 0, 0});  // pivot top left: x 0..1, y -1..0
    f.Draw();
    EXPECT_EQ(f.At(WX(0.25f), WY(-0.5f)), BLUE);
    EXPECT_EQ(f.At(WX(0.75f), WY(-0.5f)), YELLOW);
    // The mirror line is the pivot, not the middle of the art, so the sprite leaves x 0..1
    // altogether; the BLACK check at x 0.25 would fail if it were turned over in place.
    s.flipX = true;  // now x -1..0, yellow on the left
    f.Draw();
    EXPECT_EQ(f.At(WX(-0.75f), WY(-0.5f)), YELLOW);
    EXPECT_EQ(f.At(WX(-0.25f), WY(-0.5f)), BLUE);
    EXPECT_EQ(f.At(WX(0.25f), WY(-0.5f)), BLACK);
    // Left on, this flip and the negative scale would cancel out and the sprite would be back on
    // the right of its pivot.
    s.flipX = false;
    // The yellow half, x 0.5..1 in the art, lands on -2..-1 and the blue half on -1..0, so -1.75
    // is yellow only if the stretch is applied as well.
    s.transform().localScale = {-2, 1, 1};  // a negative scale mirrors too, and stretches
    f.Draw();
    EXPECT_EQ(f.At(WX(-1.75f), WY(-0.5f)), YELLOW);
    EXPECT_EQ(f.At(WX(-0.25f), WY(-0.5f)), BLUE);
}

TEST(SpriteDrawing, BoundsFollowPivotScaleAndMirror) {
    RenderFixture f;
    // With the pivot at the top left, the sprite hangs from (2, 3) and covers x 2..3, y 2..3,
    // which gives the centre (2.5, 2.5).
    SpriteRenderer& s = f.Sprite("Halves", "test_solid/halves", {2, 3, 0});
    Bounds b = s.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 2.5f);
    EXPECT_FLOAT_EQ(b.center.y, 2.5f);
    EXPECT_FLOAT_EQ(b.extents.x, 0.5f);
    EXPECT_FLOAT_EQ(b.extents.y, 0.5f);
    s.flipX = true;
    // Flipped and three wide, it reaches left from x 2 to -1, so the centre is 0.5. Two high, it
    // hangs from y 3 to 1, so the centre is 2.
    s.transform().localScale = {3, 2, 1};
    b = s.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 0.5f);
    EXPECT_FLOAT_EQ(b.center.y, 2.0f);
    EXPECT_FLOAT_EQ(b.size().x, 3.0f);
    EXPECT_FLOAT_EQ(b.size().y, 2.0f);
    // A quarter turn swings the sprite about its pivot; a half turn about y shows it mirrored.
    s.flipX = false;
    s.transform().localScale = {1, 1, 1};
    s.transform().localPosition = {0, 0, 0};
    // A quarter turn takes (x, y) to (-y, x): the box x 0..1, y -1..0 becomes x 0..1, y 0..1. The
    // checks allow a small error because the rotation goes through floating-point trigonometry.
    s.transform().localRotation = Quaternion::Euler(0, 0, 90);
    b = s.bounds();
    EXPECT_NEAR(b.center.x, 0.5f, 1e-5);
    EXPECT_NEAR(b.center.y, 0.5f, 1e-5);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5);
    s.transform().localRotation = Quaternion::Euler(0, 180, 0);
    b = s.bounds();
    EXPECT_NEAR(b.center.x, -0.5f, 1e-5);
    EXPECT_NEAR(b.center.y, -0.5f, 1e-5);
    s.sprite.clear();
    EXPECT_EQ(s.bounds().size(), Vector3::zero()) << "no sprite, no size";
}

TEST(SpriteDrawing, ColourTilemapTintAndLightsMultiply) {
    RenderFixture f;
    SpriteRenderer& s = f.Sprite("Red", "test_solid/red", {-3, 0, 0});
    s.color = {1, 1, 1, 1};
    // Half of 255 is 127.5, which is expected to round up to 128.
    s.materialColor = {0.5f, 1, 1, 1};
    GameObject& map = f.engine->activeScene().CreateGameObject("Map");
    map.transform().localPosition = {2, 1, 0};
    Tilemap& tiles = map.AddComponent<Tilemap>();
    tiles.width = 2;
    tiles.height = 1;
    // Tile numbers count from one: 1 picks the first tileset entry, green, and 2 the second, red.
    // The row hangs down from the map's position at y 1, so it fills y 0..1.
    tiles.tiles = {1, 2};
    tiles.tileset = {"test_solid/green", "test_solid/red"};
    f.Draw();
    EXPECT_EQ(f.At(WX(-3), WY(0.5f)), (Pixel{128, 0, 0})) << "material colour multiplies the sprite colour";
    EXPECT_EQ(f.At(WX(2.5f), WY(0.5f)), GREEN) << "cell (0,0) spans x 2..3, y 0..1";
    EXPECT_EQ(f.At(WX(3.5f), WY(0.5f)), RED);

    // Over the black background an alpha of 0.2 leaves 0.2 * 255 = 51 of the green.
    tiles.color = {1, 1, 1, 0.2f};  // a secret area fading its layer
    f.Draw();
    EXPECT_EQ(f.At(WX(2.5f), WY(0.5f)), (Pixel{0, 51, 0}));

    GameObject& ambient = f.engine->activeScene().CreateGameObject("Ambient");
    Light2D& global = ambient.AddComponent<Light2D>();
    global.lightType = LightType::GLOBAL;
    // The draws above had no light in the scene and showed full colours; once a light exists, it
    // sets the brightness.
    global.intensity = 0.5f;
    GameObject& lamp = f.engine->activeScene().CreateGameObject("Lamp");
    lamp.transform().localPosition = {-3, 0.5f, 0};
    Light2D& point = lamp.AddComponent<Light2D>();
    point.pointLightOuterRadius = 2;
    point.pointLightInnerRadius = 1;
    point.intensity = 0.5f;
    // Takes the fade back, or the tile would be dimmed by the alpha as well as by the light.
    tiles.color = {1, 1, 1, 1};
    f.Draw();
    // This tile is 6.5 units from the lamp, far outside its outer radius of 2, so only the ambient
    // half reaches it.
    const Pixel lit = f.At(WX(3.5f), WY(0.5f));
    EXPECT_NEAR(lit.r, 128, 2) << "ambient light at half strength halves the colour";
    EXPECT_EQ(lit.g, 0);
    EXPECT_NEAR(f.At(WX(-3), WY(0.5f)).r, 128, 2) << "inside the lamp's inner radius: ambient 0.5 plus lamp 0.5 on 0.5 red";
}

TEST(SpriteDrawing, WorldTextDrawsInItsColourAroundItsAnchor) {
    RenderFixture f;
    GameObject& go = f.engine->activeScene().CreateGameObject("Label");
    go.transform().localPosition = {0, 2, 0};
    TextMesh& text = go.AddComponent<TextMesh>();
    text.text = "88";
    text.color = {0, 1, 0, 1};
    f.Draw();
    // "88" is 7×5 font pixels centred on (0, 2): picture x 157..163, y 56..60; the top row is lit across a glyph.
    int lit = 0;
    // The area is 32 by 24 window pixels around the anchor. One font pixel covers 4 by 4 of them,
    // so more than 200 means at least 13 lit font pixels.
    for (int y = WY(2) - 12; y < WY(2) + 12; ++y)
        for (int x = WX(0) - 16; x < WX(0) + 16; ++x) lit += f.At(x, y) == GREEN;
    EXPECT_GT(lit, 200);
    // Forty window pixels left is picture x 150, clear of the text's left edge at 157.
    EXPECT_EQ(f.At(WX(0) - 40, WY(2)), BLACK);
}

TEST(SpriteDrawing, WorldTextsOfEqualOrderDrawInTheOrderTheyCameIn) {
    RenderFixture f;
    // Enough labels on one spot that a sort which does not keep ties would shuffle them: the last of
    // the highest order is on top, and a later one of a lower order stays under it.
    for (int i = 0; i < 40; ++i) {
        GameObject& go = f.engine->activeScene().CreateGameObject("Label " + std::to_string(i));
        go.transform().localPosition = {0, 2, 0};
        TextMesh& text = go.AddComponent<TextMesh>();
        text.text = "88";
        text.color = i == 39 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
        // Splits the labels into two orders of twenty. Label 39, the green one, has order 1 and is
        // the last of that order.
        text.sortingOrder = i % 2;
    }
    GameObject& under = f.engine->activeScene().CreateGameObject("Under");
    under.transform().localPosition = {0, 2, 0};
    // Made after the others but left at the default sorting order, so coming last must not lift it
    // over the labels of order 1.
    TextMesh& text = under.AddComponent<TextMesh>();
    text.text = "88";
    text.color = {0, 0, 1, 1};
    f.Draw();
    int green = 0, other = 0;
    for (int y = WY(2) - 12; y < WY(2) + 12; ++y)
        for (int x = WX(0) - 16; x < WX(0) + 16; ++x) {
            const Pixel p = f.At(x, y);
            if (p == GREEN) ++green;
            else if (p != BLACK) ++other;
        }
    EXPECT_GT(green, 200);
    // The texts have the same glyphs on the same spot, so the top one hides the rest exactly. A
    // single red or blue pixel means that the order is wrong.
    EXPECT_EQ(other, 0);
}

TEST(SpriteDrawing, UnknownSpriteWarnsOnceNamingAtlasFileAndSprite) {
    RenderFixture f;
    f.Sprite("Ghost", "test_solid/purple", {0, 0, 0});
    f.Draw();
    // The second frame meets the same missing sprite again and must not add another warning.
    f.Draw();
    int warnings = 0;
    for (const LogLine& line : f.engine->log.Lines())
        if (line.text.find("render: Ghost: art/atlases/test_solid.json has no sprite 'purple'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(f.At(WX(0), WY(0.5f)), BLACK);
}

TEST(SpriteDrawing, PointLightsFadeToTheirOuterRadiusAndStackUpToWhite) {
    RenderFixture f;
    GameObject& map = f.engine->activeScene().CreateGameObject("Map");
    map.transform().localPosition = {-6, 1, 0};
    Tilemap& tiles = map.AddComponent<Tilemap>();
    tiles.width = 12;
    tiles.height = 1;
    // Fills the whole row, x -6..6, with the first tileset entry, so there is red to light at the
    // sampled points.
    tiles.tiles.assign(12, 1);
    tiles.tileset = {"test_solid/red"};
    GameObject& lamp = f.engine->activeScene().CreateGameObject("Lamp");
    lamp.transform().localPosition = {0, 0.5f, 0};
    Light2D& light = lamp.AddComponent<Light2D>();
    light.pointLightOuterRadius = 3;
    light.pointLightInnerRadius = 1;
    light.color = {1, 0.5f, 1, 1};  // red only shows the red channel
    struct Case {
        float intensity, x;
        int low, high;
    };
    // Light is sampled at half the picture's resolution, so the fade is a little lopsided.
    for (const Case c : {Case{1, 0.5f, 250, 255}, Case{1, -0.5f, 250, 255}, Case{1, 2, 30, 80}, Case{1, -2, 30, 80},
                         Case{1, 3.5f, 0, 0}, Case{1, -5, 0, 0}, Case{0.5f, 0.5f, 125, 131}, Case{2, 2, 60, 160},
                         Case{3, 0.5f, 255, 255}}) {
        // The same light is changed between draws, so each frame has to use its current intensity.
        light.intensity = c.intensity;
        f.Draw();
        // The lamp sits at x 0 on the row's middle line, so the distance to it is simply |x|. Up
        // to 1 the light is full, and beyond 3 it is nothing. At 2, halfway through the fade, a
        // straight line would give about 128; the limits 30..80 demand a steeper drop. Intensity 3
        // must stop at 255 and not wrap round.
        const int r = f.At(WX(c.x), WY(0.5f)).r;
        EXPECT_GE(r, c.low) << "intensity " << c.intensity << " at x " << c.x;
        EXPECT_LE(r, c.high) << "intensity " << c.intensity << " at x " << c.x;
    }
}
