#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LightMap.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"

namespace engine {

Renderer::Renderer(Engine& engine) : engine(engine), atlases_(engine.assets, engine.log) {
    SetDevice(MakeNullRenderDevice());
}

Renderer::~Renderer() {
    // Device resources go before the device.
    lightMap.reset();
    font_.reset();
    atlases_.Forget();
}

void Renderer::SetDevice(std::unique_ptr<RenderDevice> device) {
    if (device_)
        for (auto& listener : deviceListeners) listener();
    lightMap.reset();
    font_.reset();
    atlases_.Forget();
    worldTarget = 0;
    device_ = std::move(device);
    atlases_.SetDevice(device_.get());
    font_ = std::make_unique<BitmapFont>(*device_);
    lightMap = std::make_unique<LightMap>(*device_);
}

PixelViewport Renderer::viewport() const { return PixelViewport::Fit(device_->width(), device_->height()); }

// Passes are kept in drawing order (by order, then as added), so a frame need not sort them.
int Renderer::AddPass(Pass pass) {
    auto at = std::upper_bound(passes.begin(), passes.end(), pass.order, [](int order, const Pass& p) { return order < p.order; });
    passes.insert(at, std::move(pass));
    return nextPassId++;
}

int Renderer::AddScreenSpacePass(int order, ScreenPass pass, Component* owner) {
    return AddPass({nextPassId, order, std::move(pass), nullptr, owner, owner != nullptr});
}

int Renderer::AddWorldSpacePass(int order, WorldPass pass, Component* owner) {
    return AddPass({nextPassId, order, nullptr, std::move(pass), owner, owner != nullptr});
}

void Renderer::RemovePass(int id) {
    std::erase_if(passes, [id](const Pass& p) { return p.id == id; });
}

void Renderer::Track(SpriteRenderer& c) { sprites.emplace_back(c); }
void Renderer::Track(Tilemap& c) { tilemaps.emplace_back(c); }
void Renderer::Track(ParticleSystem& c) { particles.emplace_back(c); }
void Renderer::Track(Light2D& c) { lights.emplace_back(c); }
void Renderer::Track(TextMesh& c) { texts.emplace_back(c); }

void Renderer::Untrack(Component& c) {
    auto drop = [&c](auto& list) { std::erase_if(list, [&c](const auto& ref) { return !ref || ref.get() == &c; }); };
    drop(sprites);
    drop(tilemaps);
    drop(particles);
    drop(lights);
    drop(texts);
}

void Renderer::WarnOnce(const std::string& text) {
    if (warned.insert(text).second) engine.log.Warning(text);
}

void Renderer::AfterRoutines() {
    const float dt = engine.time.deltaTime();
    for (size_t i = 0; i < particles.size(); ++i)
        if (ParticleSystem* p = particles[i].get()) p->Simulate(dt);
}

void Renderer::SceneUnloading(Scene&) {
    sprites.clear();
    tilemaps.clear();
    particles.clear();
    lights.clear();
    texts.clear();
    std::erase_if(passes, [](const Pass& p) { return p.owned; });
    warned.clear();
}

void Renderer::SceneLoaded(Scene&) {
    // Name problems show when the scene starts, not when the sprite first scrolls into view.
    for (const auto& s : sprites)
        if (s && !s->sprite.empty()) atlases_.Find(s->sprite, s->gameObject().name());
    for (const auto& t : tilemaps)
        if (t)
            for (const std::string& name : t->tileset) atlases_.Find(name, t->gameObject().name());
    // What a prefab draws is read now too, not when its first copy (a loot drop) shows mid-fight.
    for (const GameObject* prefab : engine.assets.LoadedPrefabs())
        for (const SpriteRenderer* s : prefab->GetComponentsInChildren<SpriteRenderer>(true)) atlases_.Preload(s->sprite);
}

void Renderer::EnsureTargets() {
    if (!worldTarget) {
        worldTarget = device_->CreateRenderTarget(PixelViewport::TARGET_WIDTH, PixelViewport::TARGET_HEIGHT);
        // The picture replaces what is under it; blending it would cost time for nothing.
        device_->SetBlendMode(worldTarget, BlendMode::NONE);
    }
}

void Renderer::DrawWorld(const Camera& camera) {
    view = camera.view();
    // The light map is made first, so the world picture is a render target once and not twice.
    lit.clear();
    for (const auto& l : lights)
        if (l) lit.push_back(l.get());
    const bool lighting = !lit.empty() && lightMap->Draw(lit, view);
    device_->SetRenderTarget(worldTarget);
    device_->Clear(camera.backgroundColor);

    items.clear();
    auto layerOf = [this](const std::string& name, const Component& c) {
        int layer = SortingLayerIndex(name);
        if (layer < 0) {
            WarnOnce("render: " + c.gameObject().name() + ": unknown sorting layer '" + name + "'; drawn on \"Default\"");
            layer = 1;
        }
        return layer;
    };
    auto add = [&](Component& c, const std::string& layer, int order, DrawItem::Kind kind) {
        items.push_back({layerOf(layer, c), order, c.transform().position().z, items.size(), &c, kind});
    };
    for (const auto& t : tilemaps)
        if (t) add(*t, t->sortingLayerName, t->sortingOrder, DrawItem::TILEMAP);
    for (const auto& s : sprites)
        if (s) add(*s, s->sortingLayerName, s->sortingOrder, DrawItem::SPRITE);
    for (const auto& p : particles)
        if (p && p->particleCount() > 0) add(*p, p->sortingLayerName, p->sortingOrder, DrawItem::PARTICLES);
    // Layer, then order, then farther (greater z) first, then the order they came in.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });

    DrawContext ctx{*device_, view, atlases_, *font_};
    for (const DrawItem& item : items) {
        switch (item.kind) {
            case DrawItem::SPRITE: static_cast<SpriteRenderer*>(item.component)->Draw(ctx); break;
            case DrawItem::TILEMAP: static_cast<Tilemap*>(item.component)->Draw(ctx); break;
            case DrawItem::PARTICLES: static_cast<ParticleSystem*>(item.component)->Draw(ctx); break;
        }
    }

    if (lighting) lightMap->Apply();

    // World text goes over the lighting: by layer, then order, then the order they came in.
    labels.clear();
    for (const auto& t : texts)
        if (t) labels.push_back({layerOf(t->sortingLayerName, *t), t->sortingOrder, labels.size(), t.get()});
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (const Label& label : labels) label.text->Draw(ctx);
    DrawPasses(false, &ctx);
}

void Renderer::DrawPasses(bool screen, DrawContext* ctx) {
    const PixelViewport vp = viewport();
    // Passes whose owner is gone end with it.
    std::erase_if(passes, [](const Pass& p) { return p.owned && !p.owner; });
    // A pass may add or remove passes; run copies (in a buffer kept between frames) so the list can change under us.
    running.clear();
    for (const Pass& p : passes)
        if (screen ? static_cast<bool>(p.screen) : static_cast<bool>(p.world)) running.push_back(p);
    for (Pass& p : running) {
        if (screen) p.screen(*device_, vp);
        else p.world(*ctx);
    }
    running.clear();
}

void Renderer::Render() {
    if (drawing) DrawFrame(true);
}

void Renderer::RenderWorld() { DrawFrame(false); }

void Renderer::DrawFrame(bool screenPasses) {
    EnsureTargets();
    // Compacts the lists: entries whose component went away without being disabled are dropped.
    auto prune = [](auto& list) { std::erase_if(list, [](const auto& ref) { return !ref; }); };
    prune(sprites);
    prune(tilemaps);
    prune(particles);
    prune(lights);
    prune(texts);

    const Camera* camera = Camera::main(engine);
    if (camera && worldTarget) DrawWorld(*camera);

    device_->SetRenderTarget(0);
    const PixelViewport vp = viewport();
    const bool world = camera && worldTarget;
    // The world picture replaces what it covers; only bars around it need clearing.
    const bool covered = world && vp.rect.x <= 0 && vp.rect.y <= 0 && vp.rect.x + vp.rect.w >= static_cast<float>(vp.outputWidth) &&
                         vp.rect.y + vp.rect.h >= static_cast<float>(vp.outputHeight);
    if (!covered) device_->Clear(Color::black());
    if (world)
        device_->DrawTexture(worldTarget, {0, 0, PixelViewport::TARGET_WIDTH, PixelViewport::TARGET_HEIGHT}, vp.rect);
    if (screenPasses) DrawPasses(true, nullptr);
    const FrameProfile::Scope presenting(engine.profile, ProfilePhase::PRESENT);
    device_->Present();
}

}  // namespace engine
