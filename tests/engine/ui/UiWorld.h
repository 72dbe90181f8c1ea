// A headless engine with the user interface drawing into memory, one screen-space canvas, helpers
// to build elements, and input fed at the next frame's poll (as the devices do).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/InputFeed.h"
#include "tests/support/SoftwareRenderDevice.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

struct UiWorld {
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<SoftwareRenderDevice> device;
    engine::UiModule* ui;
    InputFeed* feed;
    engine::GameObject* canvas;

    explicit UiWorld(int width = 1280, int height = 720)
        : e(MakeTestEngine()), device(std::make_unique<SoftwareRenderDevice>(width, height)) {
        ui = e->GetModule<engine::UiModule>();
        ui->SetRenderDevice(device.get());
        feed = &e->AddModule<InputFeed>(e->input);
        canvas = &e->activeScene().CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~UiWorld() { ui->SetRenderDevice(nullptr); }

    /// An element with a RectTransform pinned at `anchor` (pivot at its centre) and, optionally, an image.
    engine::GameObject& Element(const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                                engine::Vector2 size, engine::GameObject* parent = nullptr, bool image = true) {
        engine::GameObject& go = e->activeScene().CreateGameObject(name, &(parent ? parent : canvas)->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetAnchor(anchor);
        rt.position = position;
        rt.size = size;
        if (image) go.AddComponent<engine::Image>();
        return go;
    }

    /// Pointer reports in window pixels, delivered at the next frame.
    void Pointer(int id, float x, float y, bool down) {
        const float w = static_cast<float>(device->width()), h = static_cast<float>(device->height());
        feed->queued.push_back([=](engine::Input& in) { in.AddPointer({id, {x / w, y / h}, down}); });
    }
    void Control(engine::Control c, bool down) {
        feed->queued.push_back([=](engine::Input& in) { down ? in.Press(c) : in.Release(c); });
    }
    /// Presses and releases a control over two frames.
    void Tap(engine::Control c) {
        Control(c, true);
        Frame();
        Control(c, false);
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            device->Clear();
            e->Frame(FRAME);
        }
    }
};

}  // namespace testing_support
