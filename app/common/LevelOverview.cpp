/*
 * Loads a scene in an engine of its own, draws it screen by screen and writes the joined, scaled
 * and annotated picture as a PNG. DrawLevelOverview sets the order: settle the scene, measure the
 * map, gather markers, hold the camera and time, draw, scale down, then add markers and legend. A
 * step that fails leaves its reason in the result's error and ends the run. World points reach the
 * picture through PixelX and PixelY, which need the result's area and tilePixels filled in first.
 */
#include "app/common/LevelOverview.h"

#include <algorithm>
#include <cmath>

#include "app/common/GameEngine.h"
#include "app/common/OverviewImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light2D.h"
#include "engine/render/PixelViewport.h"
#include "engine/render/Renderer.h"
#include "game/core/Simulation.h"
#include "game/view/ParallaxLayer.h"

namespace app {

namespace {

constexpr int kUnit = engine::Renderer::PIXELS_PER_UNIT;
constexpr int kScreenWidth = engine::PixelViewport::TARGET_WIDTH, kScreenHeight = engine::PixelViewport::TARGET_HEIGHT;
constexpr int kTextScale = 2, kRowHeight = 16, kPadding = 6;
constexpr Rgb kLegendBackground{24, 26, 34}, kLegendText{230, 230, 235};

// Takes the newest log line as the reason a load failed, with a general text for an empty log.
std::string LastLogLine(const engine::Engine& e) {
    const auto& lines = e.log.Lines();
    return lines.empty() ? "cannot load the scene" : lines.back().text;
}

// The camera is ours now: nothing follows the player or jolts the view while we step it across the map.
void HoldCamera(engine::Scene& scene, engine::Camera& camera) {
    // A FollowCamera is switched off wherever it sits, since it need not share an object with the
    // camera; the second loop then stops the behaviours on the camera's own object.
    for (engine::FollowCamera* follow : scene.FindObjectsOfType<engine::FollowCamera>()) follow->SetEnabled(false);
    for (engine::Behaviour* b : camera.gameObject().GetComponents<engine::Behaviour>()) b->SetEnabled(false);
}

// Draws the map a screen at a time at the game's own scale, into one picture of the whole map.
bool DrawMap(engine::Engine& e, engine::Camera& camera, const LevelMapArea& area, OverviewImage& out, std::string& error) {
    auto* renderer = e.GetModule<engine::Renderer>();
    if (!renderer) {
        error = "no renderer to draw with";
        return false;
    }
    auto device = engine::SdlRenderDevice::Offscreen(kScreenWidth, kScreenHeight, error);
    if (!device) return false;
    // The renderer takes over the device on the next line, so a reference is kept for reading
    // pixels back. Moving the pointer does not move the device, so the reference stays good while
    // the renderer holds it.
    engine::SdlRenderDevice& screen = *device;
    renderer->SetDevice(std::move(device));

    const int width = area.widthInTiles() * kUnit, height = area.heightInTiles() * kUnit;
    out = OverviewImage(width, height, {0, 0, 0});
    // The size of one screen in world units, which is how far the camera travels between two
    // shots.
    const float stepX = static_cast<float>(kScreenWidth) / kUnit, stepY = static_cast<float>(kScreenHeight) / kUnit;
    const float z = camera.transform().position().z;
    std::vector<std::uint8_t> pixels;
    // When the map is not a whole number of screens, the last column or row of shots sticks out
    // past it, and Paste is handed pixels beyond the picture's right or bottom edge.
    for (int top = 0; top < height; top += kScreenHeight)
        for (int left = 0; left < width; left += kScreenWidth) {
            // The camera looks at the centre of its view, hence the half step. With a screen 20
            // units wide and a map starting at x = 0, the shots are centred on 10, 30, 50 and so
            // on. Picture rows grow downward while world y grows upward, so y starts at the map's
            // top and falls.
            const float x = area.min.x + static_cast<float>(left) / kUnit + stepX / 2;
            const float y = area.max.y - static_cast<float>(top) / kUnit - stepY / 2;
            camera.transform().SetPosition({x, y, z});
            // A frame with time stopped lets the backdrops follow the camera and moves nothing else.
            e.Frame(1.0f / 60);
            // Set again so that the shot is taken from exactly this spot whatever the frame did to
            // the camera; neighbouring screens would not join up otherwise.
            camera.transform().SetPosition({x, y, z});
            renderer->RenderWorld();
            int w = 0, h = 0;
            if (!screen.ReadPixels(pixels, w, h)) {
                error = "cannot read the drawn screen back";
                return false;
            }
            out.Paste(pixels, w, h, left, top);
        }
    return true;
}

// Areas first, then the small things, so the spawn, the exit and the diamonds stay on top.
int DrawOrder(MarkerKind kind) {
    // Lower numbers are drawn first and can be covered by higher ones. The enemy kinds take the
    // default, above doors and potions but below the diamonds.
    switch (kind) {
        case MarkerKind::SECRET_AREA: return 0;
        case MarkerKind::DOOR:
        case MarkerKind::LEVER:
        case MarkerKind::POTION: return 1;
        case MarkerKind::DIAMOND:
        case MarkerKind::EXIT:
        case MarkerKind::SPAWN: return 3;
        default: return 2;
    }
}

void DrawMarkers(OverviewImage& image, const OverviewResult& r) {
    std::vector<LevelMarker> markers = r.markers;
    // Sorts a copy, so the result keeps its own order for the caller. The stable sort leaves
    // markers of equal rank in the order they were found.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const LevelMarker& a, const LevelMarker& b) { return DrawOrder(a.kind) < DrawOrder(b.kind); });
    // Slightly larger than a tile but kept readable at both ends: 8 pixels a tile gives 11, 2
    // gives 7 and 16 gives 15.
    const int size = std::clamp(r.tilePixels + 3, 7, 15);
    for (const LevelMarker& m : markers) {
        const MarkerStyle& style = StyleOf(m.kind);
        // An area without width is drawn as a point marker instead. The box's upper edge comes
        // from max.y, because the highest world y is the smallest pixel row.
        if (style.shape == MarkerShape::OUTLINE_BOX && m.max.x > m.min.x)
            image.DrawBox(r.PixelX(m.min.x), r.PixelY(m.max.y), r.PixelX(m.max.x), r.PixelY(m.min.y), {style.r, style.g, style.b});
        else image.DrawMarker(r.PixelX(m.position.x), r.PixelY(m.position.y), size, style);
    }
}

// The legend's entries: the kinds this level has, in legend order, laid out in rows as wide as the picture.
struct LegendEntry {
    const MarkerStyle* style;
    int x, y;
};

std::vector<LegendEntry> LayOutLegend(const std::vector<LevelMarker>& markers, int width, int& height) {
    std::vector<LegendEntry> entries;
    int x = kPadding, y = kPadding;
    for (const MarkerStyle& style : MarkerStyles()) {
        if (std::none_of(markers.begin(), markers.end(), [&](const LevelMarker& m) { return m.kind == style.kind; })) continue;
        const int w = kRowHeight + OverviewImage::TextWidth(style.label, kTextScale) + 2 * kPadding;
        // The test on x keeps an entry wider than the picture from leaving an empty row before it.
        // In a picture 100 wide with entries of 60, the first sits at x = 6; the second would end
        // at 126, so it moves to x = 6, y = 22.
        if (x > kPadding && x + w > width) {
            x = kPadding;
            y += kRowHeight;
        }
        entries.push_back({&style, x, y});
        x += w;
    }
    // A level without markers gets no legend band at all; a single row takes 6 + 16 + 6 = 28
    // pixels.
    height = entries.empty() ? 0 : y + kRowHeight + kPadding;
    return entries;
}

void DrawLegend(OverviewImage& image, const std::vector<LegendEntry>& entries, int top) {
    for (const LegendEntry& entry : entries) {
        // Entry positions are relative to the legend band, so the map's height is added here.
        const int cy = top + entry.y + kRowHeight / 2;
        if (entry.style->shape == MarkerShape::OUTLINE_BOX)
            image.DrawBox(entry.x, cy - 6, entry.x + 12, cy + 6, {entry.style->r, entry.style->g, entry.style->b});
        else image.DrawMarker(entry.x + 6, cy, 11, *entry.style);
        image.DrawText(entry.x + kRowHeight, cy - 5, entry.style->label, kTextScale, kLegendText);
    }
}

}  // namespace

// Floor, not a bare cast, keeps points left of the map outside the picture: -0.1 units at 8 pixels
// a tile is -0.8, which becomes -1 and not 0.
int OverviewResult::PixelX(float worldX) const {
    return static_cast<int>(std::floor((worldX - area.min.x) * static_cast<float>(tilePixels)));
}

// Measured down from the map's top edge: with the top at 20 and 8 pixels a tile, y = 18.5 falls on
// row 12.
int OverviewResult::PixelY(float worldY) const {
    return static_cast<int>(std::floor((area.max.y - worldY) * static_cast<float>(tilePixels)));
}

// Never more than the scale the map is drawn at. A map 600 tiles wide at 8 would need 4800 pixels,
// so a limit of 4096 gives 4096 / 600 = 6 and a picture 3600 wide. The floor of 1 wins over
// maxWidth for a map with more tiles than that.
int OverviewTilePixels(int widthInTiles, int wanted, int maxWidth) {
    wanted = std::clamp(wanted, 1, kUnit);
    if (widthInTiles <= 0 || widthInTiles * wanted <= maxWidth) return wanted;
    return std::max(1, maxWidth / widthInTiles);
}

OverviewResult DrawLevelOverview(const OverviewOptions& options) {
    OverviewResult result;
    engine::EngineOptions engineOptions;
    engineOptions.assetRoot = options.assetRoot;
    engineOptions.echoLog = false;
    engineOptions.settingsPath = ":memory:";
    // The simulation is reached through a static call and not through an engine, so it is cleared
    // before the new engine loads its scene.
    Platformer::Core::Simulation::Clear();
    auto e = MakeGameEngine(engineOptions);
    if (!e->sceneManager.LoadSceneNow(options.scene)) {
        result.error = LastLogLine(*e);
        return result;
    }
    // Two frames wake everything: first-frame look-ups, the animations' first pictures, the camera.
    e->RunFrames(2, 1.0f / 60);
    engine::Scene& scene = e->activeScene();
    result.area = FindLevelMapArea(scene);
    if (!result.area.found || result.area.widthInTiles() <= 0 || result.area.heightInTiles() <= 0) {
        result.error = "the scene has no tile map to draw";
        return result;
    }
    engine::Camera* camera = engine::Camera::main(*e);
    if (!camera) {
        result.error = "the scene has no camera tagged \"MainCamera\"";
        return result;
    }
    // Gathered before any backdrop object is switched off below, since only active objects are
    // looked at.
    result.markers = FindLevelMarkers(scene);

    // Fully lit, so the dark levels read: without lights the renderer leaves the picture as drawn.
    for (engine::Light2D* light : scene.FindObjectsOfType<engine::Light2D>()) light->SetEnabled(false);
    HoldCamera(scene, *camera);
    // Backdrop layers that drift against the camera would repeat for every screen of the picture and
    // stack up as bands; only the ones fixed to the view (the sky, the far wall) stay behind the map.
    for (Platformer::View::ParallaxLayer* layer : scene.FindObjectsOfType<Platformer::View::ParallaxLayer>())
        if (layer->movementScale.x != 1 || layer->movementScale.y != 1) layer->gameObject().SetActive(false);
    // Stopped only after the two waking frames, which need time to pass. From here on, enemies
    // must hold still between shots or they could appear twice or not at all.
    e->time.timeScale = 0;

    OverviewImage full;
    if (!DrawMap(*e, *camera, result.area, full, result.error)) return result;

    // The scale comes first: the width follows from it, the legend wraps to that width, and only
    // then is the full height known.
    result.tilePixels = OverviewTilePixels(result.area.widthInTiles(), options.tilePixels, options.maxWidth);
    result.width = result.area.widthInTiles() * result.tilePixels;
    result.mapHeight = result.area.heightInTiles() * result.tilePixels;
    int legendHeight = 0;
    const std::vector<LegendEntry> legend = LayOutLegend(result.markers, result.width, legendHeight);
    result.height = result.mapHeight + legendHeight;

    // Scaled before anything is marked, so that markers and legend text keep their pixel sizes
    // instead of shrinking with the map.
    const OverviewImage map = full.ScaledDown(result.width, result.mapHeight);
    OverviewImage picture(result.width, result.height, kLegendBackground);
    picture.Paste(map.rgba(), map.width(), map.height(), 0, 0);
    DrawMarkers(picture, result);
    DrawLegend(picture, legend, result.mapHeight);
    if (!engine::SdlRenderDevice::WritePng(options.file, picture.rgba(), picture.width(), picture.height(), result.error))
        return result;
    return result;
}

}  // namespace app
