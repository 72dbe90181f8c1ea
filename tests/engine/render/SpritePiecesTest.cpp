// Large sprites drawn piece by piece (empty parts left out, opaque parts unblended) must look exactly
// like the art, and opaque art drawn unblended must not leave its atlas unblended for the next sprite.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;

namespace {

// A w×h RGBA picture, transparent, with rectangles painted in.
struct Picture {
    int w, h;
    std::vector<std::uint8_t> rgba;
    Picture(int w, int h) : w(w), h(h), rgba(static_cast<size_t>(w * h) * 4, 0) {}
    Picture& Fill(int x, int y, int fw, int fh, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        for (int j = y; j < y + fh; ++j)
            for (int i = x; i < x + fw; ++i) {
                std::uint8_t* p = &rgba[static_cast<size_t>(j * w + i) * 4];
                p[0] = r, p[1] = g, p[2] = b, p[3] = a;
            }
        return *this;
    }
};

AtlasSprite Analysed(const Picture& p) {
    AtlasSprite s;
    s.w = p.w;
    s.h = p.h;
    Atlas::Analyse(s, p.rgba.data(), p.w);
    return s;
}

}  // namespace

TEST(SpritePieces, AnalysisFindsOpaqueArtAndCutsOnlyLargeSpritesThatGain) {
    // Fully opaque: drawn whole, unblended.
    AtlasSprite solid = Analysed(Picture(64, 64).Fill(0, 0, 64, 64, 9, 9, 9, 255));
    EXPECT_TRUE(solid.opaque);
    EXPECT_TRUE(solid.pieces.empty());
    // Small art is never cut up, whatever it holds.
    AtlasSprite small = Analysed(Picture(32, 32).Fill(0, 0, 16, 32, 9, 9, 9, 255));
    EXPECT_FALSE(small.opaque);
    EXPECT_TRUE(small.pieces.empty());
    // Half-transparent everywhere: nothing to leave out or copy.
    AtlasSprite haze = Analysed(Picture(64, 64).Fill(0, 0, 64, 64, 9, 9, 9, 128));
    EXPECT_TRUE(haze.pieces.empty());
    // One pixel of haze spoils a whole opaque sprite.
    EXPECT_FALSE(Analysed(Picture(64, 64).Fill(0, 0, 64, 64, 9, 9, 9, 255).Fill(63, 63, 1, 1, 9, 9, 9, 254)).opaque);

    // 72×70 (cells of 16 leave a short last row and column): an opaque left band 32 wide, haze in
    // cell column 2 of the first row, the rest empty.
    AtlasSprite cut = Analysed(Picture(72, 70).Fill(0, 0, 32, 70, 200, 0, 0, 255).Fill(40, 4, 2, 2, 0, 200, 0, 100));
    EXPECT_FALSE(cut.opaque);
    struct Piece {
        int x, y, w, h;
        bool opaque;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> got;
    for (const SpritePiece& p : cut.pieces) got.push_back({p.x, p.y, p.w, p.h, p.opaque});
    const std::vector<Piece> want{{0, 0, 32, 16, true},  {32, 0, 16, 16, false}, {0, 16, 32, 16, true},
                                  {0, 32, 32, 16, true}, {0, 48, 32, 16, true},  {0, 64, 32, 6, true}};
    EXPECT_EQ(got, want);
}

TEST(SpritePieces, ALargeSpriteAtItsOwnSizeLooksLikeItsArt) {
    // An atlas with a 64×64 backdrop: opaque red left half; on the right a translucent green
    // band at the top, empty below; and a small translucent white square beside it.
    testing_support::TempDir dir("frostbound-pieces");
    Picture art(96, 64);
    art.Fill(0, 0, 32, 64, 255, 0, 0, 255).Fill(32, 0, 32, 16, 0, 255, 0, 128).Fill(64, 0, 16, 16, 255, 255, 255, 128);
    std::string error;
    std::filesystem::create_directories(dir.path / "art/atlases");
    ASSERT_TRUE(SdlRenderDevice::WritePng((dir.path / "art/atlases/pieces.png").string(), art.rgba, art.w, art.h, error)) << error;
    const std::string json = R"({"image": "pieces.png", "pixelsPerUnit": 16, "sprites": {
        "backdrop": {"x": 0, "y": 0, "w": 64, "h": 64, "pivot": [0, 0]},
        "veil": {"x": 64, "y": 0, "w": 16, "h": 16, "pivot": [0, 0]}}})";
    testing_support::WriteFile(dir.path / "art/atlases/pieces.json", std::vector<std::uint8_t>(json.begin(), json.end()));

    auto e = testing_support::MakeTestEngine(dir.path.string());
    auto device = SdlRenderDevice::Offscreen(320, 180, error);
    ASSERT_TRUE(device) << error;
    Renderer& renderer = *e->GetModule<Renderer>();
    renderer.SetDevice(std::move(device));
    GameObject& cam = e->activeScene().CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
    // Top-left corner of the backdrop at picture pixel (100, 50); the veil over its red half after it.
    GameObject& back = e->activeScene().CreateGameObject("Backdrop");
    back.transform().localPosition = {-60.0f / 16, 40.0f / 16, 0};
    back.AddComponent<SpriteRenderer>().sprite = "pieces/backdrop";
    GameObject& veil = e->activeScene().CreateGameObject("Veil");
    veil.transform().localPosition = {-50.0f / 16, 10.0f / 16, 0};
    auto& veilSprite = veil.AddComponent<SpriteRenderer>();
    veilSprite.sprite = "pieces/veil";
    veilSprite.sortingOrder = 1;
    ASSERT_FALSE(renderer.atlases().Find("pieces/backdrop").sprite->pieces.empty());

    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    auto expectNear = [&](int x, int y, int r, int g, int b, const char* what) {
        const std::uint8_t* p = &px[static_cast<size_t>(y * w + x) * 4];
        EXPECT_NEAR(p[0], r, 3) << what;  // the software blender rounds a little
        EXPECT_NEAR(p[1], g, 3) << what;
        EXPECT_NEAR(p[2], b, 3) << what;
    };
    // Whole and see-through: the see-through case blends every piece.
    for (float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        back.GetComponent<SpriteRenderer>()->color = {1, 1, 1, alpha};
        e->Frame(testing_support::FRAME);
        ASSERT_TRUE(renderer.device().ReadPixels(px, w, h));
        const bool whole = alpha == 1;
        expectNear(100, 50, whole ? 255 : 128, 0, whole ? 0 : 127, "the opaque half from its first pixel");
        expectNear(131, 113, whole ? 255 : 128, 0, whole ? 0 : 127, "to its last");
        expectNear(99, 50, 0, 0, 255, "nothing left of the sprite");
        expectNear(100, 114, 0, 0, 255, "nor below it");
        expectNear(150, 80, 0, 0, 255, "the empty part shows what is behind");
        expectNear(140, 55, 0, whole ? 128 : 64, whole ? 127 : 191, "the translucent band is blended");
        // The veil comes from the same atlas after the opaque pieces, and still blends over the red.
        expectNear(114, 85, whole ? 255 : 192, 128, whole ? 128 : 191, "the veil over the red half");
    }
    EXPECT_EQ(e->log.WarningCount(), 0);
}
