/*
 * Loads small fixture atlases, directly with Atlas::Load and by sprite name through the renderer's
 * AtlasLibrary. The direct path reports a problem by throwing a LoadError. In the library, Find
 * answers a bad name with an empty handle and a logged warning, while Require throws.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::MakeTestEngine;

TEST(Atlas, LoadsSpritesWithPivotsAndPixels) {
    auto e = MakeTestEngine();
    const Atlas a = Atlas::Load(e->assets, "test_solid");
    EXPECT_EQ(a.file, "art/atlases/test_solid.json");
    EXPECT_EQ(a.width, 48);
    EXPECT_EQ(a.height, 16);
    EXPECT_FLOAT_EQ(a.pixelsPerUnit, 16);
    const AtlasSprite* halves = a.Find("halves");
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->x, 32);
    EXPECT_EQ(halves->pivot, (Vector2{0, 0}));
    // Pivots are in the sprite's own pixels with y counting down, so (8, 16) is the bottom centre
    // of this 16×16 sprite.
    EXPECT_EQ(a.Find("red")->pivot, (Vector2{8, 16}));
    // Pixel (40, 0) is the yellow half.
    const std::uint8_t* p = &a.rgba[40 * 4];
    // There are four bytes a pixel, and the top row needs no row offset; x = 40 is 8 pixels into
    // the sprite that starts at 32.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
}

TEST(Atlas, LoadErrorsNameTheFileAndTheSprite) {
    auto e = MakeTestEngine();
    struct Case {
        const char *atlas, *message;
    };
    // The message only has to occur somewhere in what(), so the broken_escape case can stop at the
    // opening quote.
    for (auto c : {Case{"broken_noimage", "art/atlases/broken_noimage.json: image 'art/atlases/missing.png': cannot read the image"},
                   Case{"broken_outside", "art/atlases/broken_outside.json: sprite 'wide': lies outside the 48x16 image"},
                   Case{"broken_pivot", "art/atlases/broken_pivot.json: sprite 'bent': \"pivot\" is [x, y]"},
                   Case{"broken_noppu", "art/atlases/broken_noppu.json: needs a positive \"pixelsPerUnit\""},
                   Case{"broken_escape", "art/atlases/broken_escape.json: image: assets: '"},
                   Case{"nothere", "assets: there is no atlas named 'nothere' (art/atlases/nothere.json)"},
                   Case{"../scenes/x", "assets: '../scenes/x' is not a valid atlas name"}}) {
        try {
            Atlas::Load(e->assets, c.atlas);
            // ADD_FAILURE lets the loop go on, so an atlas that loads does not hide the cases
            // after it.
            ADD_FAILURE() << c.atlas << " loaded";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(Atlas, LibraryFindsSpritesByAtlasAndNameAndRemembersFailures) {
    auto e = MakeTestEngine();
    AtlasLibrary& lib = e->GetModule<Renderer>()->atlases();
    SpriteHandle red = lib.Find("test_solid/red");
    ASSERT_TRUE(red);
    EXPECT_NE(red.texture, 0u);
    EXPECT_EQ(red.sprite->w, 16);
    EXPECT_FALSE(lib.Find("test_solid"));
    EXPECT_FALSE(lib.Find("broken_outside/ok")) << "one bad sprite makes the whole atlas unusable";
    EXPECT_FALSE(lib.Find("broken_outside/ok"));
    EXPECT_THROW(lib.Require("test_solid/blue"), LoadError);
    int warnings = 0;
    for (const LogLine& line : e->log.Lines()) warnings += line.level == LogLevel::WARNING;
    // Three Find calls failed, but the second try at broken_outside/ok logs nothing, and neither
    // does the Require that throws. The whole log is counted, so a warning from elsewhere would
    // upset this.
    EXPECT_EQ(warnings, 2) << "each bad name is reported once";
    EXPECT_TRUE(e->log.Contains("render: 'test_solid' is not a sprite name of the form \"<atlas>/<sprite>\""));
}
