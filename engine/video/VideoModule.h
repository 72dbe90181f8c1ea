// VideoModule: draws the frame of every playing video player of the scene over the whole output,
// fitted (letterboxed on black), through one streaming texture per player. Register it after the
// world renderer and before the user interface, so menus can sit on top of a video.
#pragma once

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/FoundComponents.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class VideoPlayer;

class VideoModule : public EngineModule {
public:
    explicit VideoModule(Engine& engine) : engine(engine) {}
    ~VideoModule() override;

    /// The device drawn on (not owned; null draws nothing). Set null before the device goes away.
    void SetRenderDevice(RenderDevice* device);
    /// Draws the videos on `target` (the renderer may call this itself).
    void Draw(RenderDevice& target);
    /// Gives back the frame textures made on the last target (before it is replaced).
    void ReleaseTextures() { DropTextures(); }
    /// Where a `width`×`height` picture goes on a `screenW`×`screenH` output: as large as fits, centred.
    static RectF Fit(int width, int height, float screenW, float screenH);

    void Render() override;
    /// The scene's players and their frame textures go.
    void SceneUnloading(Scene& scene) override;

private:
    struct Surface {
        Ref<VideoPlayer> player;
        TextureId texture = 0;
        int width = 0, height = 0;
        long version = -1;
    };
    void DropTextures();

    Engine& engine;
    RenderDevice* device = nullptr;
    RenderDevice* texturesOn = nullptr;  // the device the surfaces' textures belong to
    std::vector<Surface> surfaces;
    FoundComponents<VideoPlayer> players;  // the scene's, kept between frames
};

}  // namespace engine
