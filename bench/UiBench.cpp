// How long the user interface takes per frame for a level's HUD (on-screen controls, bars, labels
// and enemy bars): layout, pointer routing and drawing on the null device.
#include <benchmark/benchmark.h>

#include "app/common/GameEngine.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

using namespace engine;

namespace {

// Builds a child of parent with an Image, so the element adds to drawing as well as layout. The
// reference returned lets the caller add a control or nest further elements.
GameObject& Element(Engine& e, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& go = e.activeScene().CreateGameObject("Element", &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchor(anchor);
    rt.position = position;
    rt.size = size;
    go.AddComponent<Image>();
    return go;
}

void BM_HudFrame(benchmark::State& state) {
    EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto e = app::MakeGameEngine(options);
    auto device = MakeNullRenderDevice(1920, 1080);
    auto* ui = e->GetModule<UiModule>();
    // The module gets a plain pointer while this function keeps ownership of the device, so it has
    // to be detached again at the end.
    ui->SetRenderDevice(device.get());
    // Stands in for a camera at 64 pixels per unit, centred on the 1920x1080 screen with y turned
    // to point down: (-10, 2) lands at (320, 412).
    ui->SetWorldToScreen([](Vector3 p) { return Vector2{960 + p.x * 64, 540 - p.y * 64}; });

    GameObject& hud = e->activeScene().CreateGameObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& stick = Element(*e, hud, {0, 1}, {200, -200}, {240, 240});
    stick.AddComponent<Joystick>();
    Element(*e, stick, {0.5f, 0.5f}, {0, 0}, {100, 100});
    for (int i = 0; i < 5; ++i) {
        // A step of 130 with buttons 110 wide leaves gaps of 20; the offsets run from -100 to
        // -620.
        GameObject& b = Element(*e, hud, {1, 1}, {-100.0f - 130 * i, -100}, {110, 110});
        b.AddComponent<Button>();
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& bar = Element(*e, hud, {0, 0}, {220, 40.0f + 40 * i}, {400, 30});
        GameObject& fill = Element(*e, bar, {0, 0}, {0, 0}, {0, 0});
        fill.GetComponent<RectTransform>()->pivot = {0, 0};
        auto& s = bar.AddComponent<Slider>();
        s.fillRect = fill.GetComponent<RectTransform>();
        s.SetValue(0.7f);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& label = Element(*e, hud, {1, 0}, {-150, 40.0f + 50 * i}, {250, 40});
        label.AddComponent<Text>().text = "Coins " + std::to_string(i * 37);
    }
    // Twenty enemies with their world-space bars.
    for (int i = 0; i < 20; ++i) {
        GameObject& enemy = e->activeScene().CreateGameObject("Enemy");
        // x runs from -10 to 9, which the mapping above puts between pixels 320 and 1536, so the
        // enemies' origins are on screen.
        enemy.transform().localPosition = {-10.0f + i, 2};
        enemy.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WORLD_SPACE;
        enemy.AddComponent<RectTransform>().size = {16, 2};
        Element(*e, enemy, {0.5f, 0.5f}, {0, 0}, {16, 2});
    }
    int frame = 0;
    for (auto _ : state) {
        // Two fingers: one holding the stick, one tapping a button every few frames.
        e->input.AddPointer({0, {0.12f, 0.8f}, true});
        // The second finger goes down on frame 0, up on 8, down again on 16.
        if (frame % 8 == 0) e->input.AddPointer({1, {0.94f, 0.9f}, frame % 16 == 0});
        ui->AfterRoutines();
        ui->Render();
        // Comes last, so the pointers added at the top of the pass reach the interface before the
        // input moves on to its next frame.
        e->input.BeginFrame();
        ++frame;
    }
    // The device is declared after the engine and so destroyed first; without this the interface
    // would be left holding a dangling pointer.
    ui->SetRenderDevice(nullptr);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
