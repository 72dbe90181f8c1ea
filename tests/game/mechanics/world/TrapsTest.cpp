#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/mechanics/world/HammerTrap.h"
#include "game/mechanics/world/SwingingAxe.h"
#include "tests/support/PrefabWorld.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::PrefabWorld;

namespace {

// The Hammer prefab hung 4.9 above the ground, so its head reaches the ground when down.
struct HammerWorld : PrefabWorld {
    HammerTrap* hammer = nullptr;
    explicit HammerWorld(float playerX) : PrefabWorld(playerX) {
        hammer = Place("Hammer", {0, 4.9f}).GetComponentInChildren<HammerTrap>();
    }
    float HeadY() const { return hammer->transform().localPosition.y; }
};

}  // namespace

// Fall 3 units in 0.15 s, rest 1 s, rise in 0.6 s, rest 1 to 2 s, and again; no creeping in a pause.
TEST(HammerTrap, SlamsRestsRisesAndRestsAgain) {
    HammerWorld w(20);
    std::vector<float> ys;
    for (int i = 0; i < 60 * 12; ++i) {
        w.Frames(1);
        ys.push_back(w.HeadY());
    }
    const float top = -1.25f, bottom = top - 3;
    // Runs of frames at each end, in order, with the frames spent moving between them.
    struct Run {
        bool atBottom;
        int frames;
        int movingBefore;
    };
    std::vector<Run> runs;
    int moving = 0;
    for (size_t i = 0; i < ys.size(); ++i) {
        const bool atTop = ys[i] == top, atBottom = ys[i] == bottom;
        if (!atTop && !atBottom) {
            EXPECT_TRUE(ys[i] < top && ys[i] > bottom) << i;
            ++moving;
            continue;
        }
        if (runs.empty() || runs.back().atBottom != atBottom || moving) runs.push_back({atBottom, 0, moving});
        ++runs.back().frames;
        moving = 0;
    }
    ASSERT_GE(runs.size(), 5u);
    // A pause shows from the frame of arrival to the frame after its routine ends.
    constexpr float SLACK = 3 * FRAME;
    EXPECT_TRUE(runs[0].atBottom) << "the first fall comes at once";
    EXPECT_LE(runs[0].movingBefore, 10);
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const Run& r = runs[i];
        const float rest = static_cast<float>(r.frames) * FRAME, travel = static_cast<float>(r.movingBefore) * FRAME;
        if (r.atBottom) {
            EXPECT_NEAR(travel, 0.15f, SLACK) << "fall " << i;
            EXPECT_NEAR(rest, 1.0f, SLACK) << "rest at the bottom " << i;
        } else {
            EXPECT_NEAR(travel, 0.6f, SLACK) << "rise " << i;
            EXPECT_GE(rest, 1.0f - SLACK) << "rest at the top " << i;
            EXPECT_LE(rest, 2.0f + SLACK) << "rest at the top " << i;
        }
    }
}

// The head's damage area strikes as it comes down and, while the player stays under it, once per
// half second at most; raised, it passes over the player's head.
TEST(HammerTrap, HurtsOnItsSlamAtMostOncePerInvulnerableInterval) {
    HammerWorld w(0);
    const float bottom = -1.25f - 3;
    std::vector<float> hits, landings;  // game times
    int hitsRaised = 0;
    float previousY = w.HeadY();
    for (int i = 0; i < 60 * 10; ++i) {
        const int lost = w.Lost();
        w.Frames(1);
        const float y = w.HeadY();
        if (y == bottom && previousY != bottom) landings.push_back(w.e->time.time());
        if (w.Lost() > lost) {
            EXPECT_EQ(w.Lost() - lost, 10);
            hits.push_back(w.e->time.time());
            if (y > bottom + 2) ++hitsRaised;
        }
        previousY = y;
    }
    ASSERT_GE(landings.size(), 3u);
    EXPECT_EQ(hitsRaised, 0);
    for (float landed : landings) {
        // The head meets the player on its way down (a fall takes 0.15 s) or as it lands.
        const bool struck = std::any_of(hits.begin(), hits.end(), [&](float t) { return t > landed - 0.15f && t <= landed + 2 * FRAME; });
        EXPECT_TRUE(struck) << "the slam at " << landed;
    }
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.5f - 1e-3f) << "hit " << i;
}

// The swing is a function of game time only: any frame rate lands on the same angle, up to about
// 53 degrees to each side; its blade sweeps through a player standing below it but not one aside.
TEST(SwingingAxe, SwingsWithGameTimeAloneAndSweepsThroughThePlayerBelow) {
    auto angleAt = [](float frame, int frames) {
        PrefabWorld w(30);
        SwingingAxe* axe = w.Place("Axe", {0, 3.4f}).GetComponentInChildren<SwingingAxe>();
        float widest = 0;
        for (int i = 0; i < frames; ++i) {
            w.e->Frame(frame);
            const float a = axe->transform().localRotation.eulerAngles().z;
            widest = std::max(widest, std::min(a, 360 - a));
        }
        float a = axe->transform().localRotation.eulerAngles().z;
        if (a > 180) a -= 360;
        const float expected = 2 * std::atan(0.5f * std::sin(2 * w.e->time.time())) * 180 / 3.14159265f;
        EXPECT_NEAR(a, expected, 0.01f) << frame;
        return std::pair{a, widest};
    };
    const auto [fast, widestFast] = angleAt(1.0f / 120, 240);
    const auto [slow, widestSlow] = angleAt(1.0f / 24, 48);
    EXPECT_NEAR(fast, slow, 0.01f);
    EXPECT_NEAR(widestFast, 53.13f, 0.1f);
    EXPECT_NEAR(widestSlow, 53.13f, 1.5f);

    struct Case {
        float playerX;
        bool hurt;
    };
    for (Case c : {Case{0, true}, Case{1.5f, true}, Case{4, false}}) {
        PrefabWorld w(c.playerX);
        w.Place("Axe", {0, 3.4f});
        w.Advance(3.2f);
        EXPECT_EQ(w.Lost() > 0, c.hurt) << c.playerX;
    }
}
