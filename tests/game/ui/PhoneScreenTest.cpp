/*
 * Checks how the picture and the UI adapt to the screen, over a small table of sizes. The first
 * two tests call PixelViewport and SafeArea directly, for the whole-number world scale and for the
 * margins. The last one loads a level in a full engine for each size and walks the UiModule's
 * layout, measuring every screen-space element against the safe area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/PixelViewport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A screen size in pixels and the results expected for it, written out by hand so that the tests
// do not repeat the code's own arithmetic.
struct Screen {
    int width, height;
    float worldScale;   // output pixels per world-target pixel
    float sideMargin;   // the automatic notch margin at each side
};

// The first two are equally high and share the scale 6, so the 480 extra pixels of width go to the
// side bars. Only the 20:9 screen gets a notch margin; 16:9 and 4:3 get none.
constexpr Screen kPhones[] = {{2400, 1080, 6, 90}, {1920, 1080, 6, 0}, {1024, 768, 3, 0}};

}  // namespace

TEST(PhoneScreen, TheWorldIsScaledByAWholeFactorAndCentred) {
    for (const Screen& s : kPhones) {
        const PixelViewport v = PixelViewport::Fit(s.width, s.height);
        EXPECT_EQ(v.scale, s.worldScale) << s.width << "x" << s.height;
        EXPECT_EQ(v.rect.w, PixelViewport::TARGET_WIDTH * s.worldScale);
        EXPECT_EQ(v.rect.h, PixelViewport::TARGET_HEIGHT * s.worldScale);
        // Bars of equal size on opposite sides (to the pixel).
        EXPECT_NEAR(v.rect.x, static_cast<float>(s.width) - v.rect.x - v.rect.w, 1) << s.width << "x" << s.height;
        // An odd number of spare rows cannot be split evenly: 5 would give bars of 2 and 3, hence
        // the tolerance of 1.
        EXPECT_NEAR(v.rect.y, static_cast<float>(s.height) - v.rect.y - v.rect.h, 1) << s.width << "x" << s.height;
    }
}

TEST(PhoneScreen, MarginsComeFromTheSettingOrTheScreensShape) {
    for (const Screen& s : kPhones)
        EXPECT_EQ(SafeArea().For(static_cast<float>(s.width), static_cast<float>(s.height)), (SafeInsets{s.sideMargin, 0, s.sideMargin, 0}))
            << s.width << "x" << s.height;

    struct Case {
        const char* text;
        bool ok;
        SafeInsets insets;
    };
    // One number sets the left and right margins only; four go left, top, right, bottom. "nan" is
    // here because standard number parsing accepts it, and a plain "less than zero" test would let
    // it through.
    for (auto c : {Case{"auto", true, {90, 0, 90, 0}}, Case{"0", true, {}}, Case{"120", true, {120, 0, 120, 0}},
                   Case{"10,20,30,40", true, {10, 20, 30, 40}}, Case{"1,2", false, {}}, Case{"-5", false, {}},
                   Case{"10,20,30,", false, {}}, Case{"wide", false, {}}, Case{"", false, {}}, Case{"nan", false, {}}}) {
        // Starts from margins no case expects. With a default SafeArea, "auto" would pass even if
        // Parse changed nothing.
        SafeArea area(SafeInsets{7, 7, 7, 7});
        std::string error;
        EXPECT_EQ(SafeArea::Parse(c.text, area, error), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(area.For(2400, 1080), c.insets) << c.text;
        else EXPECT_FALSE(error.empty()) << c.text;
    }
}

// A real level on a phone: the HUD and the on-screen controls lie inside the safe area and hug its
// four edges, whatever the screen's shape.
TEST(PhoneScreen, HudAndControlsStayInsideTheSafeAreaAndReachItsEdges) {
    for (const Screen& s : kPhones) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        auto e = MakeTestEngine(std::string(FROSTBOUND_SOURCE_DIR) + "/assets");
        // The null device supplies only the screen size, and is set before the scene loads so that
        // the layout is made for it.
        e->GetModule<Renderer>()->SetDevice(MakeNullRenderDevice(s.width, s.height));
        e->input.SetHandheld(true);
        ASSERT_TRUE(e->sceneManager.LoadSceneNow("CaveLevel"));
        e->RunFrames(2, FRAME);

        auto* ui = e->GetModule<UiModule>();
        const SafeInsets insets = ui->safeInsets();
        EXPECT_EQ(insets.left, s.sideMargin) << size;
        // For 2400x1080 with 90 at each side, the safe area starts at x = 90 and is 2220 wide.
        const RectF safe = insets.Inside(static_cast<float>(s.width), static_cast<float>(s.height));
        // Smallest distance seen from each safe edge. If no element is measured they stay huge and
        // fail the 0.08 limit below.
        float left = 1e9f, top = 1e9f, right = 1e9f, bottom = 1e9f;
        int hud = 0, controls = 0;
        for (const UiNode& node : ui->Layout()) {
            // Other canvases are not laid out against the screen's edges, so the safe area does
            // not bind them.
            if (node.canvas->renderMode != Canvas::RenderMode::SCREEN_SPACE) continue;
            const std::string& canvas = node.canvas->gameObject().name();
            hud += canvas == "Hud";
            controls += canvas == "TouchControls";
            const RectF& r = node.rect;
            const std::string what = size + " " + canvas + "/" + node.graphic->gameObject().name();
            EXPECT_GE(r.x, safe.x - 0.5f) << what;
            EXPECT_GE(r.y, safe.y - 0.5f) << what;
            EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f) << what;
            EXPECT_LE(r.y + r.h, safe.y + safe.h + 0.5f) << what;
            left = std::min(left, r.x - safe.x);
            top = std::min(top, r.y - safe.y);
            right = std::min(right, safe.x + safe.w - r.x - r.w);
            bottom = std::min(bottom, safe.y + safe.h - r.y - r.h);
        }
        EXPECT_GT(hud, 0) << size;
        EXPECT_GT(controls, 0) << size << ": the on-screen controls are not shown on a phone";
        // Anchored to the edges: the outermost elements sit a designed few percent in from each
        // (the buttons a thumb's width above the bottom).
        for (float gap : {left / safe.w, right / safe.w, top / safe.h, bottom / safe.h}) {
            EXPECT_GE(gap, 0) << size;
            // A share of the safe area, not of the screen: on 2400x1080 this allows 177.6 pixels
            // at the sides and 86.4 at top and bottom.
            EXPECT_LE(gap, 0.08f) << size;
        }
    }
}
