#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width, int height) : width_(width), height_(height) {}

    TextureId CreateTexture(int, int, const std::uint8_t*, bool) override { return ++last; }
    void UpdateTexture(TextureId, const std::uint8_t*, int) override {}
    void DestroyTexture(TextureId) override {}
    void DrawTexture(TextureId, RectF, RectF, Color, float, bool, bool) override {}
    void FillRect(RectF, Color) override {}
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_, height_;
    TextureId last = 0;
};

}  // namespace

std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width, int height) {
    return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace engine
