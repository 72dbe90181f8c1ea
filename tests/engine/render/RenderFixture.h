// A headless engine drawing into SDL's software renderer offscreen, with a main camera, for tests
// that look at pixels. Fixture atlas test_solid: "red", "green" (16×16, pivot bottom centre) and
// "halves" (blue left half, yellow right half, pivot top left).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/SdlRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

namespace render_testing {

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << "(" << p.r << "," << p.g << "," << p.b << ")"; }

class RenderFixture {
public:
    explicit RenderFixture(int width = 1280, int height = 720) : engine(testing_support::MakeTestEngine()) {
        std::string error;
        auto device = engine::SdlRenderDevice::Offscreen(width, height, error);
        EXPECT_TRUE(device) << error;
        renderer = engine->GetModule<engine::Renderer>();
        renderer->SetDevice(std::move(device));
        engine::GameObject& cam = engine->activeScene().CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    engine::SpriteRenderer& Sprite(const std::string& name, const std::string& sprite, engine::Vector3 at) {
        engine::GameObject& go = engine->activeScene().CreateGameObject(name);
        go.transform().localPosition = at;
        auto& s = go.AddComponent<engine::SpriteRenderer>();
        s.sprite = sprite;
        return s;
    }

    /// Runs one frame and reads the picture back.
    void Draw() {
        engine->Frame(testing_support::FRAME);
        ASSERT_TRUE(renderer->device().ReadPixels(pixels, width, height));
    }

    Pixel At(int x, int y) const {
        const std::uint8_t* p = &pixels[static_cast<size_t>(y * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;  // lives in the engine's scene for the whole test
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace render_testing
