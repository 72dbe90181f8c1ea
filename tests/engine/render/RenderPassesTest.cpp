/*
 * Registers passes with the renderer, draws whole frames through RenderFixture, and checks the
 * order in which the passes ran and the pixels they left. World passes draw into the 320×180
 * picture, screen passes into the window once the picture has been placed in it. The passes note
 * their calls in a local list, which has to be cleared before a Draw that is to be judged alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_testing::Pixel;
using render_testing::RenderFixture;

TEST(RenderPasses, ScreenPassesDrawAtWindowResolutionOverTheLetterboxedWorld) {
    RenderFixture f(1366, 768);  // the picture sits at (43, 24), four window pixels a picture pixel
    f.camera->backgroundColor = {0, 0, 1, 1};
    std::vector<int> calls;
    const int late = f.renderer->AddScreenSpacePass(10, [&](RenderDevice& d, const PixelViewport& vp) {
        calls.push_back(10);
        EXPECT_EQ(vp.rect.x, 43);
        d.FillRect({1, 1, 3, 3}, {1, 1, 1, 1});  // inside the bar
    });
    f.renderer->AddScreenSpacePass(-5, [&](RenderDevice& d, const PixelViewport&) {
        calls.push_back(-5);
        d.FillRect({100, 100, 2, 2}, {1, 0, 0, 1});
    });
    f.renderer->AddWorldSpacePass(0, [&](DrawContext& ctx) {
        calls.push_back(0);
        EXPECT_EQ(ctx.device.width(), 320) << "world passes draw into the picture";
        // With the camera at the origin this is picture pixel (160, 90), which covers window
        // pixels 683 to 686 across and 384 to 387 down.
        const Vector2 p = ctx.view.ToTarget({0, 0});
        ctx.device.FillRect({p.x, p.y, 1, 1}, {0, 1, 0, 1});
    });
    f.Draw();
    // Lower numbers run first among the screen passes, whatever the order of registration. The
    // world pass comes before them even with 0 against -5.
    EXPECT_EQ(calls, (std::vector<int>{0, -5, 10}));
    EXPECT_EQ(f.At(2, 2), (Pixel{255, 255, 255}));
    EXPECT_EQ(f.At(10, 10), (Pixel{0, 0, 0})) << "the bars are black";
    EXPECT_EQ(f.At(101, 101), (Pixel{255, 0, 0}));
    EXPECT_EQ(f.At(43 + 4 * 160 + 1, 24 + 4 * 90 + 1), (Pixel{0, 255, 0})) << "one picture pixel is four window pixels";
    EXPECT_EQ(f.At(43 + 4 * 160 + 5, 24 + 4 * 90 + 1), (Pixel{0, 0, 255}));
    EXPECT_EQ(f.At(43 + 1279, 24 + 719), (Pixel{0, 0, 255})) << "the picture's last window pixel";
    EXPECT_EQ(f.At(43 + 1280, 24 + 719), (Pixel{0, 0, 0})) << "and the bars beside and below it";
    EXPECT_EQ(f.At(43 + 1279, 24 + 720), (Pixel{0, 0, 0}));

    f.renderer->RemovePass(late);
    calls.clear();
    f.Draw();
    EXPECT_EQ(calls, (std::vector<int>{0, -5}));
    // The white square is gone, so a new frame clears the bars as well as the picture.
    EXPECT_EQ(f.At(2, 2), (Pixel{0, 0, 0}));
}

TEST(RenderPasses, APassWithAnOwnerEndsWithItAndWithItsScene) {
    RenderFixture f;
    // Next builds nothing, so the last Draw also shows that a screen pass without an owner needs
    // no object in the scene.
    f.engine->sceneManager.Register("Next", [](Scene&) {});
    std::vector<std::string> calls;
    auto pass = [&](const char* name) {
        return [&calls, name](RenderDevice&, const PixelViewport&) { calls.push_back(name); };
    };
    GameObject& doomed = f.engine->activeScene().CreateGameObject("Doomed");
    // The transform passed last is the owner, and the pass is dropped when that goes.
    f.renderer->AddScreenSpacePass(0, pass("doomed"), &doomed.transform());
    GameObject& stays = f.engine->activeScene().CreateGameObject("Stays");
    f.renderer->AddScreenSpacePass(1, pass("scene"), &stays.transform());
    f.renderer->AddScreenSpacePass(2, pass("renderer"));
    f.Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"doomed", "scene", "renderer"}));

    f.engine->Destroy(doomed);
    // The list is cleared after this frame, not before it, because the doomed pass may still run
    // here.
    f.Draw();  // the owner goes at the end of this frame
    calls.clear();
    f.Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "renderer"}));

    ASSERT_TRUE(f.engine->sceneManager.LoadSceneNow("Next"));
    calls.clear();
    f.Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"renderer"})) << "only the pass without an owner outlives the scene";
}
