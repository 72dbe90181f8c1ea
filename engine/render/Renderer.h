// Renderer: draws the world seen by the "MainCamera" into a 320×180 picture (tiles, sprites and
// particles in sorting order, the light map, world text), scales it by a whole factor into the
// window, letterboxed, then runs the screen-space passes (the UI) on top. Headless: the null device.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/PixelViewport.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/WorldView.h"

namespace engine {

class Engine;
class Camera;
class Component;
class SpriteRenderer;
class Tilemap;
class ParticleSystem;
class Light2D;
class TextMesh;
class LightMap;
class BitmapFont;

/// What a world drawable needs while it draws itself into the world picture.
struct DrawContext {
    RenderDevice& device;
    const WorldView& view;
    AtlasLibrary& atlases;
    BitmapFont& font;
};

class Renderer : public EngineModule {
public:
    static constexpr int PIXELS_PER_UNIT = 16;

    /// Draws through the null device until SetDevice gives it a real one.
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    /// Particles are simulated here too and charged to drawing.
    ProfilePhase profilePhase() const override { return ProfilePhase::DRAWING; }

    /// Draws into `device` from now on (textures are made again on it).
    void SetDevice(std::unique_ptr<RenderDevice> device);
    RenderDevice& device() { return *device_; }
    AtlasLibrary& atlases() { return atlases_; }
    BitmapFont& font() { return *font_; }

    /// Where the world picture lands in the output now.
    PixelViewport viewport() const;
    /// The view the last frame was drawn with (the camera's, snapped to pixels).
    const WorldView& lastView() const { return view; }

    /// A pass drawn on top of the world at window resolution, in increasing `order`; returns an id for removal.
    /// A pass given an `owner` belongs to the owner's scene: it ends when the owner is destroyed or
    /// the scene is torn down. Without one it lasts as long as the renderer.
    using ScreenPass = std::function<void(RenderDevice&, const PixelViewport&)>;
    int AddScreenSpacePass(int order, ScreenPass pass, Component* owner = nullptr);
    /// A pass drawn into the world picture after lighting (world-space canvases), in increasing `order`.
    using WorldPass = std::function<void(DrawContext&)>;
    int AddWorldSpacePass(int order, WorldPass pass, Component* owner = nullptr);
    void RemovePass(int id);
    /// Called just before the device is replaced, while the old one still exists: whoever made
    /// textures on it gives them back.
    void OnDeviceChanging(std::function<void()> listener) { deviceListeners.push_back(std::move(listener)); }

    // Components join and leave the frame as they are enabled and disabled.
    void Track(SpriteRenderer& c);
    void Track(Tilemap& c);
    void Track(ParticleSystem& c);
    void Track(Light2D& c);
    void Track(TextMesh& c);
    void Untrack(Component& c);

    /// A number for seeding one particle system: deterministic per run, apart from gameplay's random.
    unsigned NextParticleSeed() { return ++particleSeeds * 2654435761u; }

    /// Warns once per text (render: ...), for problems found while drawing.
    void WarnOnce(const std::string& text);

    /// Off, frames draw nothing (a headless run that nobody watches); particles still move, so the
    /// picture is the same once drawing is switched on again. On by default.
    void SetDrawing(bool on) { drawing = on; }
    bool isDrawing() const { return drawing; }

    void AfterRoutines() override;
    void Render() override;
    /// Draws only the world picture into the output, without the screen passes (the HUD, menus), and
    /// presents it: for pictures of the level itself, such as the level overviews.
    void RenderWorld();
    void SceneLoaded(Scene& scene) override;
    /// Lets go of the scene's drawables, the passes it owns and the warnings given about it.
    void SceneUnloading(Scene& scene) override;

private:
    struct Pass {
        int id, order;
        ScreenPass screen;
        WorldPass world;
        Ref<Component> owner;
        bool owned = false;
    };
    struct DrawItem {
        int layer, order;
        float z;
        size_t sequence;
        Component* component;
        enum Kind { SPRITE, TILEMAP, PARTICLES } kind;
    };
    struct Label {
        int layer, order;
        size_t sequence;
        TextMesh* text;
    };
    void DrawWorld(const Camera& camera);
    void DrawPasses(bool screen, DrawContext* ctx);
    int AddPass(Pass pass);
    void EnsureTargets();
    void DrawFrame(bool screenPasses);

    Engine& engine;
    std::unique_ptr<RenderDevice> device_;
    std::vector<std::function<void()>> deviceListeners;
    AtlasLibrary atlases_;
    std::unique_ptr<BitmapFont> font_;
    std::unique_ptr<LightMap> lightMap;
    TextureId worldTarget = 0;
    WorldView view;
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<Ref<Tilemap>> tilemaps;
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<Light2D>> lights;
    std::vector<Ref<TextMesh>> texts;
    std::vector<Pass> passes;
    std::vector<Pass> running;
    // The frame's drawing lists, kept so a steady frame draws without allocating.
    std::vector<DrawItem> items;
    std::vector<Label> labels;
    std::vector<Light2D*> lit;
    std::set<std::string> warned;
    int nextPassId = 1;
    unsigned particleSeeds = 0;
    bool drawing = true;
};

}  // namespace engine
