/*
 * Implements RenderDevice without output: drawing calls do nothing, while creation calls still
 * hand out ids. Sizes of render targets are stored by id, and SetRenderTarget selects which size
 * width() and height() report.
 */
#include "engine/render/RenderDevice.h"

#include <map>

namespace engine {

namespace {

// Remembers render target sizes so code that reads width() while drawing into one sees its size.
class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width, int height) : width_(width), height_(height) {}

    // Ids start at 1, so callers that test for 0 see success. Render targets draw from the same
    // counter, which keeps the two kinds of id distinct.
    TextureId CreateTexture(int, int, const std::uint8_t*, bool) override { return ++last; }
    void UpdateTexture(TextureId, const std::uint8_t*, int) override {}
    void DestroyTexture(TextureId texture) override { targets.erase(texture); }
    void DrawTexture(TextureId, RectF, RectF, Color, float, bool, bool) override {}
    void FillRect(RectF, Color) override {}
    int width() const override { return current ? targets.at(current).first : width_; }
    int height() const override { return current ? targets.at(current).second : height_; }
    TextureId CreateRenderTarget(int width, int height) override {
        targets[++last] = {width, height};
        return last;
    }
    // An id that is not a stored render target, including 0 and plain textures, selects the
    // output, so at() above is not given an id that was never a target.
    void SetRenderTarget(TextureId target) override { current = targets.count(target) ? target : 0; }
    void Clear(Color) override {}
    void SetBlendMode(TextureId, BlendMode) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool drawsPixels() const override { return false; }

private:
    int width_, height_;
    TextureId last = 0, current = 0;
    std::map<TextureId, std::pair<int, int>> targets;
};

}  // namespace

std::unique_ptr<RenderDevice> MakeNullRenderDevice(int width, int height) {
    return std::make_unique<NullRenderDevice>(width, height);
}

}  // namespace engine
