/*
 * Builds layers of a repeating backdrop in front of a camera and checks that the loop turns each
 * into a row of tiles, moves those tiles as the camera travels, shifts the layers by depth and
 * drifts the camera. A test creates its layers first and then starts the loop, whose first frame
 * builds the tiles. After that it moves the camera, runs a frame and looks at the tiles' bounds or
 * at the layers' positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/view/BackgroundLoop.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// "background/mountains" is 20 units wide with its pivot at its bottom-left corner.
constexpr float TILE = 20;

struct LoopScene {
    std::unique_ptr<Engine> e = MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    // Initialised from `e`, so it has to be declared after it.
    GameObject& camera = e->activeScene().CreateGameObject("Camera");
    BackgroundLoop* loop = nullptr;

    /// A camera at x `at` whose view is `halfWidth` units either side.
    explicit LoopScene(float halfWidth = 10, float at = 0) {
        camera.tag = "MainCamera";
        camera.transform().SetPosition({at, 0, -10});
        // The orthographic size is half the view's height, so a 16:9 view needs 10 * 9 / 16 =
        // 5.625 to be 10 units wide on each side.
        camera.AddComponent<Camera>().orthographicSize = halfWidth * 9 / 16;
    }
    // The sprite on the layer itself is the model its tiles are made from, and `z` sets how
    // closely the layer trails the camera.
    GameObject& Layer(const std::string& name, float z) {
        GameObject& layer = e->activeScene().CreateGameObject(name);
        layer.transform().SetPosition({0, 1, z});
        layer.AddComponent<SpriteRenderer>().sprite = "background/mountains";
        return layer;
    }
    void Start(std::vector<GameObject*> layers) {
        loop = &camera.AddComponent<BackgroundLoop>();
        // The list has to be filled before the frame below, in which the loop builds its tiles.
        // Layers are therefore created before Start is called.
        for (GameObject* l : layers) loop->levels.emplace_back(*l);
        e->Frame(FRAME);
    }
    static std::vector<Transform*> Tiles(const GameObject& layer) {
        std::vector<Transform*> out;
        for (Transform* t : layer.transform().children())
            if (t->gameObject().activeInHierarchy()) out.push_back(t);
        return out;
    }
    /// Whether the tiles' sprites leave no gap across the camera's view.
    bool Covers(const GameObject& layer) const {
        std::vector<Bounds> boxes;
        for (Transform* t : Tiles(layer)) boxes.push_back(t->gameObject().GetComponent<SpriteRenderer>()->bounds());
        // Recycled tiles are no longer in child order from left to right, and the scan below
        // relies on that order.
        std::sort(boxes.begin(), boxes.end(), [](const Bounds& a, const Bounds& b) { return a.min().x < b.min().x; });
        const float x = camera.transform().position().x, half = loop->halfWidth();
        // `reached` is how far the view is covered without a break. For a view of -10 to 10 and
        // tiles [-20, 0] and [0, 20] it goes from -10 to 0 to 20, which is past 10, so there is no
        // gap. A tile that begins beyond `reached` leaves one.
        float reached = x - half;
        for (const Bounds& b : boxes) {
            if (b.min().x > reached + 1e-3f) return false;
            reached = std::max(reached, b.max().x);
        }
        if (reached < x + half - 1e-3f) {
            for (const Bounds& b : boxes) std::cerr << "[" << b.min().x << "," << b.max().x << "] ";
            std::cerr << " view " << x - half << ".." << x + half << "\n";
        }
        return reached >= x + half - 1e-3f;
    }
};

}  // namespace

TEST(BackgroundLoop, BuildsOneTileMoreThanTheViewNeeds) {
    // The view spans x 0 to 48, so the row built from x 0 covers it and no tile moves yet.
    LoopScene s(24, 24);
    GameObject& layer = s.Layer("Mountains", 19);
    s.Start({&layer});
    EXPECT_NEAR(s.loop->screenBounds.x, 48, 1e-4f);
    EXPECT_NEAR(s.loop->halfWidth(), 24, 1e-4f) << "measured from the camera, not the origin";

    const std::vector<Transform*> tiles = LoopScene::Tiles(layer);
    // The view takes ceil(2.4) = 3 tiles, and the fourth is the spare that lets the row be shifted
    // without baring an edge.
    ASSERT_EQ(tiles.size(), 4u) << "ceil(48 / 20) + 1";
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->gameObject().name(), "Mountains" + std::to_string(i));
        const Vector3 p = tiles[i]->position();
        EXPECT_NEAR(p.x, TILE * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(p.y, 1, 1e-5f);
        EXPECT_NEAR(p.z, 19, 1e-5f);
    }
    // One more frame gives the removal of the model and of the layer's own renderer time to take
    // effect.
    s.e->Frame(FRAME);
    EXPECT_EQ(layer.GetComponent<SpriteRenderer>(), nullptr) << "only the tiles draw";
    EXPECT_EQ(s.e->activeScene().rootObjects().size(), 2u) << "the model is gone: only the camera and the layer are left";
    EXPECT_EQ(s.e->log.WarningCount(), 0);
}

TEST(BackgroundLoop, RecyclesTilesBothWaysWithoutAGap) {
    // A layer at the camera's depth stays in the world and a farther one trails the camera at half
    // speed; the camera sweeps right well past the first row of tiles, then back left past it.
    LoopScene s;
    GameObject& nearLayer = s.Layer("Near", -10);
    GameObject& halfLayer = s.Layer("Half", 20);
    s.Start({&nearLayer, &halfLayer});
    // The default view is 20 units wide, so ceil(20 / 20) + 1 = 2 tiles, the smallest row that can
    // be recycled.
    ASSERT_EQ(LoopScene::Tiles(nearLayer).size(), 2u);

    auto sweep = [&](float to, float step) {
        for (float x = s.camera.transform().position().x; std::fabs(to - x) > 1e-3f;) {
            // The last step is cut short to land on the target: from 129.5 to 130 it moves 0.5,
            // not 0.7.
            x += std::clamp(to - x, -step, step);
            s.camera.transform().SetPosition({x, 0, -10});
            s.e->Frame(FRAME);
            // A failed ASSERT leaves only this lambda, so the later sweeps still run.
            ASSERT_TRUE(s.Covers(nearLayer)) << "near layer, camera at " << x;
            ASSERT_TRUE(s.Covers(halfLayer)) << "half layer, camera at " << x;
        }
    };
    sweep(130, 0.7f);
    sweep(-150, 0.7f);
    // The longer step checks that recycling keeps up with a faster camera.
    sweep(0, 3.1f);
    EXPECT_EQ(LoopScene::Tiles(nearLayer).size(), 2u) << "tiles are moved, never added";
}

TEST(BackgroundLoop, LayersTrailTheCameraByDepth) {
    LoopScene s;
    GameObject& still = s.Layer("Still", -10);
    GameObject& half = s.Layer("Half", 20);
    GameObject& far = s.Layer("Far", 1000);
    s.Start({&still, &half, &far});
    // The expected shares fit 1 - |camera z / layer z|: 1 - 10/10 = 0 for the still layer, 1 -
    // 10/20 = 0.5 for the half one and 1 - 10/1000 = 0.99 for the far one. A camera move of 4 thus
    // shifts them by 0, 2 and 3.96.
    s.camera.transform().SetPosition({4, 0, -10});
    s.e->Frame(FRAME);
    EXPECT_NEAR(still.transform().position().x, 0, 1e-5f) << "a layer at the camera's depth stays put";
    EXPECT_NEAR(half.transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(far.transform().position().x, 4 * 0.99f, 1e-4f) << "a far layer moves almost with the camera";
}

TEST(BackgroundLoop, DriftsAFixedShareOfScrollSpeedEachFrame) {
    const struct {
        float dt, share;
    } cases[] = {{1.0f / 60, 0.0056f}, {1.0f / 30, 0.021f}};
    for (const auto& c : cases) {
        LoopScene s;
        s.Start({});
        // Set after the frame that Start runs, so the frame measured below is the first one with
        // this speed.
        s.loop->scrollSpeed = 10;
        const float x = s.camera.transform().position().x;
        s.e->Frame(c.dt);
        // This is one step of a critically damped spring that starts at rest, with a smoothing
        // time of 0.3 s and a cubic polynomial standing for the exponential. At 1/60 s, k is 0.111
        // and the share 0.0056, so the camera moves 0.056 units. Doubling the frame time gives
        // nearly four times the share, because the leading term is k squared.
        const float k = 2 * c.dt / 0.3f;
        const float exact = 1 - (1 + k) / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
        EXPECT_NEAR(s.camera.transform().position().x - x, 10 * exact, 1e-5f) << c.dt;
        EXPECT_NEAR(exact, c.share, 0.0005f);
    }
}
