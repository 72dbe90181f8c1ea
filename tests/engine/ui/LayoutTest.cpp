/*
 * Exercises the interface's layout and drawing: canvas scaling, world-space canvases, draw order,
 * sprite lookup, text alignment and font errors. Each test builds a headless UiWorld, adds
 * elements, then reads back computed screen rectangles, the node list from Layout(), pixels of the
 * in-memory render device, or warnings in the engine log. Rectangles and pixels are read after
 * Frame(), which clears the device before running the engine, so a pixel shows the last frame
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using testing_support::UiWorld;

namespace {

// Compares edges in output pixels with a hundredth of a pixel to spare, because scaled layouts
// carry float rounding. It uses EXPECT rather than ASSERT, so one call reports every wrong edge.
void ExpectRect(RectF actual, RectF expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

}  // namespace

TEST(CanvasLayout, ScalesTheReferenceLayoutToTheOutput) {
    struct Case {
        int width, height;
        // Expected output pixels per reference pixel against a 1280×720 reference. For 1024×768
        // the width ratio is 0.8 and the height ratio 1.0667, so the scale is sqrt(0.8533), about
        // 0.924; for 2560×720 it is sqrt(2 × 1), about 1.414.
        float scale;
    };
    // 16:9 outputs scale exactly; other shapes blend width and height geometrically.
    for (Case c : {Case{1280, 720, 1}, Case{1920, 1080, 1.5f}, Case{640, 360, 0.5f},
                   Case{1024, 768, std::sqrt(0.8f * 768.0f / 720)}, Case{2560, 720, std::sqrt(2.0f)}}) {
        UiWorld w(c.width, c.height);
        w.ui->SetSafeArea(SafeArea(SafeInsets{}));  // the whole output, even the wide one
        // Pinned to the bottom-right corner, 10 px in, 100×50.
        GameObject& corner = w.Element("Corner", {1, 1}, {-10, -10}, {100, 50});
        // With the pivot in the lower right, position places that corner instead of the centre. At
        // 1920×1080 the scale is 1.5, so the right edge lies at 1920 - 15 = 1905 and the left edge
        // at 1905 - 150 = 1755, which is W - 110 * s.
        corner.GetComponent<RectTransform>()->pivot = {1, 1};
        // Stretched over the top half with a 20 px margin on each side.
        GameObject& bar = w.Element("Bar", {0, 0}, {0, 0}, {-40, -40});
        auto* barRect = bar.GetComponent<RectTransform>();
        // Element() pins both anchors to one point; moving anchorMax alone makes the element span
        // a part of its parent. Size is then added to that span, so -40 leaves 20 px free on each
        // side: at 1280×720 the bar is 1240 wide and 360 - 40 = 320 high.
        barRect->anchorMax = {1, 0.5f};
        barRect->pivot = {0.5f, 0.5f};
        // A child centred in the bar.
        GameObject& child = w.Element("Child", {0.5f, 0.5f}, {0, 0}, {60, 20}, &bar);
        w.Frame();

        const float s = c.scale, W = static_cast<float>(c.width), H = static_cast<float>(c.height);
        EXPECT_NEAR(w.canvas->GetComponent<Canvas>()->ScreenScale(W, H), s, 1e-4f) << c.width << "x" << c.height;
        ExpectRect(corner.GetComponent<RectTransform>()->screenRect(), {W - 110 * s, H - 60 * s, 100 * s, 50 * s}, "corner");
        ExpectRect(barRect->screenRect(), {20 * s, 20 * s, W - 40 * s, H / 2 - 40 * s}, "bar");
        // The bar is centred on (W / 2, H / 4), and the child is anchored to the bar's centre, not
        // the canvas's. At 1280×720 that is (640, 180), which gives the rectangle {610, 170, 60,
        // 20}.
        ExpectRect(child.GetComponent<RectTransform>()->screenRect(),
                   {W / 2 - 30 * s, H / 4 - 10 * s, 60 * s, 20 * s}, "child");
    }
}

TEST(CanvasLayout, WorldSpaceCanvasFollowsItsObjectThroughTheCamera) {
    UiWorld w;
    // A camera 32 window pixels per world unit, centred on the origin, y up.
    Vector2 camera{0, 0};
    // The camera is captured by reference, so changing the variable later moves the projection
    // without setting it again. The y term is subtracted because world y points up while window y
    // points down.
    w.ui->SetWorldToScreen([&](Vector3 p) { return Vector2{640 + (p.x - camera.x) * 32, 360 - (p.y - camera.y) * 32}; });
    GameObject& enemy = w.e->activeScene().CreateGameObject("Enemy");
    enemy.transform().localPosition = {2, 1};
    GameObject& bar = w.e->activeScene().CreateGameObject("HealthBar", &enemy.transform());
    // Local to the enemy, so the bar's world position is (2, 1) + (0, 1) = (2, 2).
    bar.transform().localPosition = {0, 1};
    auto& canvas = bar.AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WORLD_SPACE;
    canvas.pixelsPerUnit = 16;
    bar.AddComponent<RectTransform>().size = {16, 2};  // one world unit wide
    // The fill is stretched over the whole bar with no size of its own, so its rectangle stands
    // for the canvas's rectangle and its red pixels show where the bar is drawn.
    GameObject& fill = w.Element("Fill", {0, 0}, {0, 0}, {0, 0}, &bar);
    fill.GetComponent<RectTransform>()->anchorMax = {1, 1};
    fill.GetComponent<RectTransform>()->pivot = {0, 0};
    fill.GetComponent<Image>()->color = Color::red();
    w.Frame();
    // 16 reference px = 1 unit = 32 window px; centred on (2, 2) → (704, 296).
    ExpectRect(fill.GetComponent<RectTransform>()->screenRect(), {688, 294, 32, 4}, "bar over the enemy");
    // The pixel lies inside the expected rectangle, which covers x 688 to 720 and y 294 to 298.
    EXPECT_FLOAT_EQ(w.device->At(700, 295).r, 1.0f);

    // Camera and enemy both move one unit to the right, so the two shifts cancel: 640 + (3 - 1) *
    // 32 is 704 again. A layout that ignored either move would be 32 px off.
    camera = {1, 0};
    enemy.transform().localPosition = {3, 1};
    w.Frame();
    ExpectRect(fill.GetComponent<RectTransform>()->screenRect(), {688, 294, 32, 4}, "the bar moves with enemy and camera");

    canvas.SetEnabled(false);  // how an enemy hides its bar
    w.Frame();
    // Frame() has cleared the device, so zero alpha means that nothing was drawn here, not that an
    // old pixel was painted over.
    EXPECT_FLOAT_EQ(w.device->At(700, 295).a, 0.0f);

    // Without a camera projection world-space canvases are not laid out at all.
    canvas.SetEnabled(true);
    // Layout() is called directly, without a frame, since the empty node list is the whole result
    // being checked.
    w.ui->SetWorldToScreen(nullptr);
    EXPECT_TRUE(w.ui->Layout().empty());
}

TEST(CanvasLayout, DrawsInHierarchyOrderAndCanvasOrder) {
    UiWorld w;
    GameObject& back = w.Element("Back", {0.5f, 0.5f}, {0, 0}, {100, 100});
    back.GetComponent<Image>()->color = Color::red();
    GameObject& front = w.Element("Front", {0.5f, 0.5f}, {0, 0}, {50, 50});
    front.GetComponent<Image>()->color = {0, 0, 1, 1};
    // A second canvas with a lower sorting order draws below the first.
    GameObject& under = w.e->activeScene().CreateGameObject("Under");
    under.AddComponent<Canvas>().sortingOrder = -1;
    GameObject& cover = w.Element("Cover", {0.5f, 0.5f}, {0, 0}, {400, 400}, &under);
    cover.GetComponent<Image>()->color = {0, 1, 0, 1};
    w.Frame();
    // The squares share a centre, so the samples step outwards along one row: x 640 is inside the
    // front square (615 to 665), 600 only inside the back one (590 to 690) and 500 only inside the
    // cover (440 to 840).
    auto px = [&](int x, int y) { return w.device->At(x, y); };
    EXPECT_FLOAT_EQ(px(640, 360).b, 1.0f) << "later sibling on top";
    EXPECT_FLOAT_EQ(px(600, 360).r, 1.0f);
    EXPECT_FLOAT_EQ(px(500, 360).g, 1.0f) << "the lower canvas shows around";

    // Disabling just the Image takes the front square out of the picture, so the centre pixel now
    // blends the back square with the cover: 0.5 red over full green gives 0.5 of each.
    front.GetComponent<Image>()->SetEnabled(false);  // hidden image
    back.GetComponent<Image>()->color.a = 0.5f;
    w.Frame();
    EXPECT_NEAR(px(640, 360).r, 0.5f, 1e-4f);
    EXPECT_NEAR(px(640, 360).g, 0.5f, 1e-4f) << "half-transparent over the green cover";
}

TEST(CanvasLayout, CanvasesOfEqualOrderKeepTheirHierarchyOrder) {
    UiWorld w;
    // The canvas that UiWorld makes is switched off, so the node list holds just the images
    // created below.
    w.canvas->SetActive(false);
    // Enough canvases that a sort which does not keep ties would shuffle them; orders repeat 1, 0, -1.
    constexpr int COUNT = 40;
    std::vector<Graphic*> images;
    for (int i = 0; i < COUNT; ++i) {
        GameObject& root = w.e->activeScene().CreateGameObject("Canvas " + std::to_string(i));
        // The order runs against creation: canvas 0 gets 1, canvas 1 gets 0 and canvas 2 gets -1,
        // then it repeats. A layout that merely kept creation order would fail.
        root.AddComponent<Canvas>().sortingOrder = 1 - i % 3;
        images.push_back(w.Element("Image", {0.5f, 0.5f}, {0, 0}, {10, 10}, &root).GetComponent<Image>());
    }
    // The expected list takes the orders from low to high and, within one order, the canvases as
    // created: images 2, 5, 8 and so on to 38, then 1, 4 to 37, then 0, 3 to 39.
    std::vector<Graphic*> expected;
    for (int order : {-1, 0, 1})
        for (int i = 0; i < COUNT; ++i)
            if (1 - i % 3 == order) expected.push_back(images[static_cast<size_t>(i)]);
    std::vector<Graphic*> drawn;
    // Each canvas holds a single image, so comparing the graphic pointers is enough to identify
    // which canvas a node came from.
    for (const UiNode& node : w.ui->Layout()) drawn.push_back(node.graphic);
    EXPECT_EQ(drawn, expected);
}

TEST(ImageAndText, SpritesComeFromTheLookupAndMissingOnesShowTheirColour) {
    UiWorld w;
    // A 2×1 texture: red then blue; the sprite is its right half.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};
    TextureId texture = w.device->CreateTexture(2, 1, rgba, false);
    int lookups = 0;
    w.ui->SetSpriteLookup([&](const std::string& name, UiSprite& out) {
        ++lookups;
        if (name != "hud/blue") return false;
        // The rectangle is in texels: x 1, y 0, 1 wide and 1 high, the blue texel. Sampling the
        // whole texture instead would bring red into the icon, which the check on the red channel
        // below would catch.
        out = {texture, {1, 0, 1, 1}};
        return true;
    });
    GameObject& icon = w.Element("Icon", {0, 0}, {50, 50}, {40, 40});
    icon.GetComponent<Image>()->sprite = "hud/blue";
    GameObject& broken = w.Element("Broken", {0, 0}, {150, 50}, {40, 40});
    broken.GetComponent<Image>()->sprite = "hud/nothing";
    // An image whose sprite is not found is drawn as a plain rectangle in this colour, so green at
    // its centre shows that it was still drawn.
    broken.GetComponent<Image>()->color = {0, 1, 0, 1};
    w.Frame(3);
    EXPECT_FLOAT_EQ(w.device->At(50, 50).b, 1.0f);
    EXPECT_FLOAT_EQ(w.device->At(50, 50).r, 0.0f);
    EXPECT_FLOAT_EQ(w.device->At(150, 50).g, 1.0f);
    int warnings = 0;
    // Adds each comparison as 0 or 1, which counts the matching log lines. The text includes the
    // element's name, so the warning tells which object to look at.
    for (const auto& line : w.e->log.Lines()) warnings += line.text.find("ui: Broken: unknown sprite 'hud/nothing'") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "warned once, not every frame";
    // Two images over three frames make at least six lookups: the unknown name is asked for again
    // each frame, even though its warning is not repeated.
    EXPECT_GE(lookups, 6);
}

TEST(ImageAndText, TextDrawsInItsColourWhereItsAlignmentPutsIt) {
    struct Case {
        Text::Alignment alignment;
        bool right, bottom;
    };
    for (Case c : {Case{Text::Alignment::UPPER_LEFT, false, false}, Case{Text::Alignment::LOWER_RIGHT, true, true},
                   Case{Text::Alignment::MIDDLE_RIGHT, true, false}}) {
        UiWorld w;
        // The last argument leaves out the image, so whatever the frame draws is text and an
        // opaque pixel can be counted as ink.
        GameObject& label = w.Element("Label", {0, 0}, {300, 200}, {400, 200}, nullptr, false);
        auto& text = label.AddComponent<Text>();
        text.text = "42:380";
        text.fontSize = 40;
        text.color = {1, 0, 0, 1};
        text.alignment = c.alignment;
        w.Frame();
        // A warning here would mostly point at the font. Stopping at once prints its text instead
        // of a string of confusing pixel failures.
        ASSERT_EQ(w.e->log.WarningCount(), 0) << w.e->log.Lines().front().text;
        // The box is x 100..500, y 100..300; find the ink.
        int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                auto p = w.device->At(x, y);
                // Pixels less than half opaque are skipped, so faint glyph edges do not widen the
                // measured box.
                if (p.a < 0.5f) continue;
                EXPECT_FLOAT_EQ(p.g, 0.0f);
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        ASSERT_GE(maxX, 0) << "some text was drawn";
        EXPECT_GE(minX, 100);
        EXPECT_LE(maxX, 500);
        EXPECT_GE(minY, 100);
        EXPECT_LE(maxY, 300);
        // The box's middle is at (300, 200). Ink starting beyond x 300 means the short text hugs
        // the right edge, and ink starting below y 200 means it hugs the bottom. MIDDLE_RIGHT must
        // pass the first and not the second, because its line straddles y 200.
        EXPECT_EQ(minX > 300, c.right) << static_cast<int>(c.alignment);
        EXPECT_EQ(minY > 200, c.bottom) << static_cast<int>(c.alignment);
        EXPECT_LT(maxY - minY, 60) << "one line at 40 px";
    }
}

TEST(ImageAndText, MissingFontIsReportedOnceAndDrawsNothing) {
    UiWorld w;
    GameObject& label = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {400, 100}, nullptr, false);
    auto& text = label.AddComponent<Text>();
    text.text = "hello";
    text.font = "NoSuchFont";
    w.Frame(3);
    EXPECT_EQ(w.e->log.WarningCount(), 1);
    EXPECT_TRUE(w.e->log.Contains("ui: font 'NoSuchFont' not found"));
    // No texture at all shows that the text was dropped rather than drawn in some substitute font.
    EXPECT_EQ(w.device->textureCount(), 0u);
}

// A font name leading out of the font folders is refused even where a font lies at its end: here a
// real one, copied outside both folders.
TEST(ImageAndText, FontNamesStayInsideTheFontFolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary folder from using each other's
    // files.
    const fs::path away = fs::temp_directory_path() / ("frostbound-font-" + std::to_string(::getpid()));
    fs::create_directories(away);
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", away / "Away.ttf", fs::copy_options::overwrite_existing);
    UiWorld w;
    auto& text = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {400, 100}, nullptr, false).AddComponent<Text>();
    text.text = "hello";
    // Leads from the font folder up to the root and down again, such as
    // "../../../../../tmp/.../Away" when the temporary folder is /tmp. The extension is left off,
    // as in the plain font names used elsewhere.
    text.font = fs::relative(away / "Away", "/usr/share/fonts/truetype/dejavu").string();
    w.Frame(2);
    EXPECT_TRUE(w.e->log.Contains("ui: font '" + text.font + "' is not a file name in the font folders"));
    EXPECT_EQ(w.e->log.WarningCount(), 1);
    EXPECT_EQ(w.device->textureCount(), 0u) << "the font outside was used";
    fs::remove_all(away);
}

// Fonts are opened per size: one text at a size no font can take must not take the others with it.
TEST(ImageAndText, AnAbsurdSizeIsRefusedAndTheSameFontStillDrawsAtOthers) {
    // One size is only twice the limit of 1000 px, one is far beyond it, and one is the largest
    // 32-bit int, where careless arithmetic on the size would overflow.
    for (int absurd : {70000, 2000, 2147483647}) {
        UiWorld w;
        // The return type is spelled out because a lambda with a deduced type would return a copy
        // of the component instead of a reference to it.
        auto label = [&](const char* name, float y, int size) -> Text& {
            auto& text = w.Element(name, {0.5f, 0.5f}, {0, y}, {400, 100}, nullptr, false).AddComponent<Text>();
            text.text = "hello";
            text.fontSize = size;
            return text;
        };
        label("Huge", -100, absurd);
        label("Plain", 100, 30);
        w.Frame(2);
        EXPECT_EQ(w.e->log.WarningCount(), 1) << absurd;
        EXPECT_TRUE(w.e->log.Contains("ui: font 'DejaVuSans' at " + std::to_string(absurd) + " px: sizes run from 1 to 1000 px")) << absurd;
        // The refused size leaves no texture behind, so the single one belongs to the 30 px text,
        // which uses the same font.
        EXPECT_EQ(w.device->textureCount(), 1u) << absurd << ": the 30 px text is drawn";
    }
}
