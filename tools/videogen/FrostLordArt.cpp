#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"
#include "tools/videogen/SceneryArt.h"

namespace videogen {

using artgen::Image;
using artgen::Noise;
using artgen::Palette;
using artgen::Ramp;
using artgen::Vec2;

namespace {

constexpr int W = 100, H = 100;

// One frame of the lord's fall: turned back about its feet, sunk into the floor, and how much of it
// has already burst into loose shards (0 whole, 1 nothing left but the heap).
struct Fall {
    float tilt, sink, burst;
};

struct Ramps {
    Ramp ice, iceBack, robe, robeBack, armour;
    std::uint8_t outline, eye;
};

Ramps MakeRamps(const Palette& c) {
    return {{c["snow_white"], c["ice_light"], c["ice_mid"], c["snow_deep"]},
            {c["ice_light"], c["ice_mid"], c["snow_deep"], c["sky_2"]},
            {c["sky_3"], c["sky_2"], c["sky_1"], c["sky_0"]},
            {c["sky_2"], c["sky_1"], c["sky_0"], c["sky_0"]},
            {c["steel_light"], c["steel_mid"], c["steel_dark"], c["steel_deep"]},
            c["outline"],
            c["snow_white"]};
}

// The figure faces left, towards the knight, and stands on (50, 96).
void DrawBody(Image& img, const Fall& f, const Ramps& k) {
    const Vec2 feet{50, 96};
    auto T = [&](Vec2 p) { return artgen::Rotate(p, feet, f.tilt) + Vec2{0, f.sink}; };
    auto poly = [&](std::vector<Vec2> pts, const Ramp& r) {
        for (Vec2& p : pts) p = T(p);
        artgen::FillPolygon(img, pts, r);
    };
    auto limb = [&](Vec2 a, Vec2 b, float thick, const Ramp& r) {
        const Vec2 ta = T(a), tb = T(b);
        img.Limb(ta.x, ta.y, tb.x, tb.y, thick, r);
    };
    auto ball = [&](Vec2 p, float rx, float ry, const Ramp& r) {
        const Vec2 t = T(p);
        img.Ellipse(t.x, t.y, rx, ry, r);
    };
    // A tattered cloak behind, the far arm, then legs, robe, chest, head and crown, the near arm and its blade.
    poly({{44, 34}, {66, 34}, {78, 94}, {72, 90}, {68, 96}, {62, 91}, {56, 96}, {50, 92}, {40, 95}}, k.robeBack);
    limb({64, 38}, {70, 52}, 7, k.iceBack);
    limb({70, 52}, {68, 62}, 6, k.iceBack);
    limb({56, 66}, {60, 94}, 9, k.armour);
    limb({44, 66}, {40, 94}, 9, k.armour);
    poly({{36, 56}, {64, 56}, {72, 86}, {28, 86}}, k.robe);
    for (float x = 30; x < 71; x += 3) limb({x, 85}, {x + 1, 85}, 2, k.ice);
    ball({50, 46}, 15, 13, k.ice);
    limb({38, 56}, {62, 56}, 4, k.armour);
    ball({48, 27}, 7, 7.5f, k.robeBack);
    for (auto [x, h, lean] : {std::tuple{42.0f, 9.0f, -20.0f}, {45.5f, 13.0f, -8.0f}, {49.0f, 17.0f, 0.0f}, {52.5f, 13.0f, 8.0f}, {56.0f, 9.0f, 20.0f}}) {
        const Vec2 base{x, 22}, tip = base + artgen::Heading(lean) * h;
        poly({base + Vec2{-2, 0}, tip, base + Vec2{2, 0}}, k.ice);
    }
    for (auto [x, y, lean] : {std::tuple{33.0f, 36.0f, -50.0f}, {67.0f, 36.0f, 50.0f}}) {
        ball({x, y}, 8, 6, k.ice);
        const Vec2 tip = Vec2{x, y - 3} + artgen::Heading(lean) * 12;
        poly({{x - 3, y - 3}, tip, {x + 3, y - 3}}, k.ice);
    }
    limb({34, 40}, {26, 52}, 7, k.ice);
    limb({26, 52}, {22, 58}, 6, k.ice);
    // The great icy blade, held point up before it.
    poly({{19, 62}, {16, 60}, {12, 14}, {15, 8}, {19, 14}, {23, 60}}, k.ice);
    limb({12, 60}, {28, 62}, 3, k.armour);
    ball({21, 58}, 3, 3, k.armour);
    img.Outline(k.outline);
    // Eyes burning white in the dark of the hood, drawn last so nothing covers them.
    for (Vec2 e : {Vec2{43, 27}, Vec2{47, 27}}) {
        const Vec2 t = T(e);
        img.Set(static_cast<int>(t.x), static_cast<int>(t.y), k.eye);
        img.Set(static_cast<int>(t.x) + 1, static_cast<int>(t.y), k.eye);
    }
}

// What is left: a heap of ice on the floor with the crown's tallest spike on top, and shards flung
// out and still falling while `burst` is below 1.
void DrawHeap(Image& img, float burst, const Ramps& k) {
    const float spread = std::min(1.0f, burst);
    for (int i = 0; i < 26; ++i) {
        const float a = Noise(i, 0, 41), b = Noise(i, 1, 41);
        const float x = 50 + (a - 0.5f) * 60 * (0.4f + spread * 0.6f);
        const float fly = (1 - spread) * (20 + b * 40);
        const float y = 95 - b * 10 * spread - fly * (1 - std::abs(a - 0.5f));
        const float s = 2.5f + Noise(i, 2, 41) * 4;
        const float turn = Noise(i, 3, 41) * 180 + burst * 90;
        std::vector<Vec2> pts;
        for (int j = 0; j < 3; ++j) pts.push_back(Vec2{x, y} + artgen::Heading(turn + static_cast<float>(j) * 120) * s);
        artgen::FillPolygon(img, pts, i % 3 ? k.ice : k.iceBack);
    }
    if (burst >= 1) {
        artgen::FillPolygon(img, {{28, 97}, {36, 88}, {50, 84}, {64, 87}, {74, 97}}, k.iceBack);
        artgen::FillPolygon(img, {{44, 86}, {49, 72}, {54, 86}}, k.ice);
    }
    img.Outline(k.outline);
}

}  // namespace

void DrawFrostLord(const Palette& c, artgen::AtlasBuilder& atlas) {
    const Ramps k = MakeRamps(c);
    // Standing, struck, toppling backwards, bursting, and the heap that stays.
    const Fall falls[] = {{0, 0, 0}, {6, 0, 0}, {16, 1, 0}, {32, 3, 0}, {52, 7, 0}, {0, 0, 0.35f}, {0, 0, 0.7f}, {0, 0, 1}};
    for (size_t i = 0; i < std::size(falls); ++i) {
        Image img(W, H);
        if (falls[i].burst > 0) DrawHeap(img, falls[i].burst, k);
        else DrawBody(img, falls[i], k);
        atlas.Add("frostlord_" + std::to_string(i), img, W / 2, H);
    }
}

}  // namespace videogen
