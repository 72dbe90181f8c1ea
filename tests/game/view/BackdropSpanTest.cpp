// Every level's backdrop spans the view wherever the camera can go across the level's map: the
// layers that trail the camera must hold enough sprites to last to the far end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

/// The first place, sweeping right, where a layer leaves part of the view bare; empty when none.
std::string FirstGap(const std::string& prefab, float mapWidth) {
    // Each call has its own engine, so one backdrop's layers and camera position cannot affect the
    // next.
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    GameObject& camera = e->activeScene().CreateGameObject("Camera");
    camera.tag = "MainCamera";
    const Camera& view = camera.AddComponent<Camera>();
    const float half = view.viewWidth() / 2;
    // The camera is at the start of the sweep before the backdrop is created, so the layers begin
    // from the leftmost view.
    camera.transform().SetPosition({half, 5.625f, -10});
    const GameObject& backdrop = e->Instantiate(e->assets.Prefab(prefab), {0, 0, 0}, Quaternion::identity());
    // The view never passes the ends of the map: with a map of 100 and a half width of 10, x goes
    // from 10 to 90. A map narrower than the view gives no positions to check, and so no gap.
    for (float x = half; x <= mapWidth - half; x += 0.25f) {
        camera.transform().SetPosition({x, 5.625f, -10});
        // The layers need a frame to follow the camera before their bounds are read.
        e->Frame(testing_support::FRAME);
        for (const Transform* layer : backdrop.transform().children()) {
            // Starting from the infinities means that a layer without any sprite is reported as a
            // gap.
            float lo = INFINITY, hi = -INFINITY;
            for (const SpriteRenderer* s : layer->gameObject().GetComponentsInChildren<SpriteRenderer>()) {
                lo = std::min(lo, s->bounds().min().x);
                hi = std::max(hi, s->bounds().max().x);
            }
            // With the camera at 50 and a half width of 10, the sprites must reach from 40.01 or
            // less to 59.99 or more. The hundredth absorbs float rounding.
            if (lo > x - half + 0.01f || hi < x + half - 0.01f)
                return layer->gameObject().name() + " with the camera at x " + std::to_string(x);
        }
    }
    return {};
}

}  // namespace

TEST(Backdrop, EachLevelsBackdropSpansTheViewAcrossItsMap) {
    const fs::path assets = fs::path(FROSTBOUND_SOURCE_DIR) / "assets";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(assets / "scenes")) {
        const Json scene = ReadJson(entry.path());
        if (!scene.contains("map")) continue;
        for (const Json& o : scene.value("objects", Json::array())) {
            const std::string prefab = o.value("prefab", "");
            if (prefab.find("Backdrop") == std::string::npos) continue;
            const Json map = ReadJson(assets / scene["map"].get<std::string>());
            // 200 tiles with a tile width of 16 come to 200 * 16 / 16 = 200 units, the measure the
            // camera moves in.
            const float width = map["width"].get<float>() * map["tilewidth"].get<float>() / 16;
            EXPECT_EQ(FirstGap(prefab, width), "") << prefab << " in " << entry.path().filename();
            ++checked;
        }
    }
    // Without this, a renamed prefab or a changed scene format would let the test pass with
    // nothing checked.
    EXPECT_GT(checked, 0) << "no level places a backdrop";
}
