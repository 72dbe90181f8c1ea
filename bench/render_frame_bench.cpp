// render_frame_bench: the cost of drawing one frame of a busy level with SDL's software renderer
// at 1280×720: two screens of tiles in two layers, 30 sprites, a global and three point lights, a
// snowfall of particles and two floating texts. Goal: a median under 2 ms on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "app/common/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"

namespace {

using namespace engine;

// Runs once, before timing. Sorting orders decide what covers what: the wall is 0, the ground 1
// and the sprites 2 to 6.
void BuildLevel(Engine& e) {
    Scene& s = e.activeScene();
    GameObject& cam = s.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0.3f, 0.2f, -10};
    cam.AddComponent<Camera>();

    // A solid wall of ground behind (every cell filled) and a ground layer in front.
    for (int layer = 0; layer < 2; ++layer) {
        GameObject& go = s.CreateGameObject(layer ? "Ground" : "Wall");
        go.transform().localPosition = {-20, 8, 0};
        Tilemap& t = go.AddComponent<Tilemap>();
        t.width = 40;
        t.height = 16;
        t.tileset = {"test_demo/ground_top", "test_demo/ground"};
        t.sortingOrder = layer;
        // The array is sized from width and height, 40 × 16 = 640 cells, so both must be set
        // first. The wall gets tile 2 everywhere; the ground starts as all 0 and has only its
        // lower rows filled afterwards.
        t.tiles.assign(static_cast<size_t>(t.width * t.height), layer ? 0 : 2);
        // Row 10 gets tile 1 and rows 11 to 15 tile 2, so 40 × 6 = 240 of the ground's cells are
        // set.
        if (layer)
            for (int c = 0; c < t.width; ++c)
                for (int r = 10; r < t.height; ++r) t.SetTile(c, r, r == 10 ? 1 : 2);
    }
    const char* kinds[] = {"test_demo/pine", "test_demo/crate", "test_demo/knight", "test_demo/hill"};
    // x runs from -9.5 to 9.35 in steps of 0.65, and y cycles through -2, -1 and 0.
    for (int i = 0; i < 30; ++i) {
        GameObject& go = s.CreateGameObject("Sprite" + std::to_string(i));
        go.transform().localPosition = {-9.5f + static_cast<float>(i) * 0.65f, -2 + static_cast<float>(i % 3), 0};
        // Tilts five of the thirty: 0, 7, 14, 21 and 28.
        if (i % 7 == 0) go.transform().localRotation = Quaternion::Euler(0, 0, 15);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = kinds[i % 4];
        sr.flipX = i % 2;
        sr.sortingOrder = 2 + i % 5;
    }
    GameObject& ambient = s.CreateGameObject("Ambient");
    auto& global = ambient.AddComponent<Light2D>();
    global.lightType = LightType::GLOBAL;
    global.intensity = 0.6f;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = s.CreateGameObject("Torch" + std::to_string(i));
        go.transform().localPosition = {-6 + 6.0f * static_cast<float>(i), 0, 0};
        auto& l = go.AddComponent<Light2D>();
        l.pointLightOuterRadius = 3;
        l.pointLightInnerRadius = 0.5f;
        l.color = {1, 0.8f, 0.5f, 1};
    }
    GameObject& snow = s.CreateGameObject("Snow");
    snow.transform().localPosition = {0, 6, 0};
    auto& p = snow.AddComponent<ParticleSystem>();
    // 60 a second, living 3 seconds each, settle at about 180 particles.
    p.emissionRate = 60;
    p.startLifetime = 3;
    p.shapeRadius = 10;
    p.startSpeed = MinMax(0.5f, 1.5f);
    p.spreadAngle = 360;
    p.colorOverLifetime = {{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        GameObject& go = s.CreateGameObject("Label" + std::to_string(i));
        go.transform().localPosition = {-2 + 4.0f * static_cast<float>(i), 3, 0};
        go.AddComponent<TextMesh>().text = i ? "+25" : "CRIT 37!";
    }
}

void BM_RenderFrameSoftware1280x720(benchmark::State& state) {
    EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    std::string error;
    auto device = SdlRenderDevice::Offscreen(1280, 720, error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer& renderer = *e->GetModule<Renderer>();
    renderer.SetDevice(std::move(device));
    BuildLevel(*e);
    e->RunFrames(180, 1.0f / 60);  // three seconds: the snowfall reaches its steady count
    // A warning during set-up or warm-up skips the measurement, so no time is reported for a level
    // that did not come up as meant.
    if (e->log.WarningCount() > 0) {
        state.SkipWithError(e->log.Lines().front().text.c_str());
        return;
    }
    // Only drawing is timed. No frame is stepped between calls, so game time stands still and the
    // particle count read afterwards belongs to the scene that was drawn.
    for (auto _ : state) renderer.Render();
    state.counters["particles"] = static_cast<double>(e->activeScene().Find("Snow")->GetComponent<ParticleSystem>()->particleCount());
}

}  // namespace

// Each of the 7 repetitions builds its own engine and level; only the aggregates are printed,
// among them the median the goal is set on.
BENCHMARK(BM_RenderFrameSoftware1280x720)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
