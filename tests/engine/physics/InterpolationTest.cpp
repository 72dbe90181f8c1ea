#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

struct Glider {
    std::unique_ptr<Engine> e = MakeTestEngine();
    Rigidbody2D* body = nullptr;

    explicit Glider(bool interpolate) {
        GameObject& go = e->activeScene().CreateGameObject("Glider");
        body = &go.AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->interpolate = interpolate;
        go.AddComponent<BoxCollider2D>();
        e->Frame(FRAME);
        body->SetVelocity({6, 0});
    }
    float x() const { return body->transform().position().x; }
    // How far the drawn object moves each frame over a second at 60 frames a second.
    std::vector<float> FrameSteps() {
        std::vector<float> steps;
        for (int i = 0; i < 60; ++i) {
            const float before = x();
            e->Frame(FRAME);
            steps.push_back(x() - before);
        }
        return steps;
    }
};

float Spread(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()); }

}  // namespace

TEST(Interpolation, DrawnMotionIsEvenAtSixtyFramesWithFiftyStepsASecond) {
    Glider plain(false), smooth(true);
    plain.FrameSteps();
    smooth.FrameSteps();
    EXPECT_GT(Spread(plain.FrameSteps()), 0.1f) << "without it, frames show zero or one step of motion";
    auto steps = smooth.FrameSteps();
    EXPECT_LT(Spread(steps), 0.005f);
    EXPECT_NEAR(steps.front(), 0.1f, 0.005f);
    EXPECT_NEAR(smooth.body->position().x, plain.body->position().x, 1e-3f) << "the body itself moves the same";
}

TEST(Interpolation, TeleportsShowAtOnce) {
    Glider w(true);
    w.FrameSteps();
    w.body->SetPosition({-20, 0});
    w.e->Frame(FRAME);
    EXPECT_NEAR(w.x(), -20, 0.2f);
    w.body->transform().SetPosition({40, 0, 0});  // moved by code, not through the body
    w.e->Frame(FRAME);
    EXPECT_NEAR(w.x(), 40, 0.2f);
    EXPECT_NEAR(w.body->position().x, 40, 0.2f);
}

TEST(Interpolation, ABodyTakenOutBetweenFramesIsLeftAlone) {
    // Taken out while its transform shows a blend: the next frame neither reads the freed body nor
    // moves the transform of a disabled one.
    for (bool destroy : {false, true}) {
        Glider w(true);
        w.FrameSteps();
        w.e->Frame(FRAME * 0.5f);  // half a step: the drawn pose is surely a blend
        const float shown = w.x();
        Transform& t = w.body->transform();
        if (destroy) {
            w.e->Destroy(w.body->gameObject());
            w.e->RunFrames(3, FRAME);
        } else {
            w.body->SetEnabled(false);
            w.e->RunFrames(3, FRAME);
            EXPECT_FLOAT_EQ(t.position().x, shown) << "a disabled body no longer moves its object";
        }
    }
}
