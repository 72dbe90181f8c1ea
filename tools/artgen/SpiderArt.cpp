#include "tools/artgen/SpiderArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// One frame of the spider, facing right. Distances in pixels, angles in degrees.
struct Pose {
    Vec2 body{0, 0};    // the body's offset from where it rides when walking
    float tilt = 0;     // the body turned about its front part; negative rears up
    float phase = 0;    // where the gait is, 0..1 a full cycle
    float stride = 0;   // how far a foot travels in one step
    float lift = 0;     // how high a stepping foot rises
    float splay = 0;    // legs thrown outwards (a flinch), 0..1
    float curl = 0;     // legs drawn up and in (dying), 0..1
    float fangs = 0;    // 0 shut, 1 spread
};

Pose ReadPose(const nlohmann::ordered_json& j, const std::string& where) {
    Pose p;
    if (!j.is_object()) throw std::runtime_error(where + ": expected a pose object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "body") {
            p.body = ReadVec(value, at);
            continue;
        }
        float* field = key == "tilt"     ? &p.tilt
                       : key == "phase"  ? &p.phase
                       : key == "stride" ? &p.stride
                       : key == "lift"   ? &p.lift
                       : key == "splay"  ? &p.splay
                       : key == "curl"   ? &p.curl
                       : key == "fangs"  ? &p.fangs
                                         : nullptr;
        if (!field) throw std::runtime_error(at + ": unknown pose field");
        *field = ReadNumber(value, at);
    }
    return p;
}

struct Ramps {
    Ramp body, bodyBack, legs, legsBack, marks;
    std::uint8_t outline, eye, fang;
};

Image DrawPose(const Pose& p, int width, int height, const Ramps& k) {
    Image img(width, height);
    const PosedCanvas c(img, {0, 0}, 0, {0, 0});
    const float ground = static_cast<float>(height) - 1.5f;  // foot centres; the outline lands on the last row
    const Vec2 front = Vec2{static_cast<float>(width) * 0.58f, ground - 6.0f} + p.body;
    auto body = [&](Vec2 offset) { return Rotate(front + offset, front, p.tilt); };
    const Vec2 abdomen = body({-7.5f, -1.5f});

    // Legs: four a side, from the front part of the body; the far side a step out of time and darker.
    const float rest[4] = {-13.0f, -7.0f, 3.0f, 9.5f};  // where each foot stands, from the body's front part
    auto legs = [&](bool far) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 hip = body({-2.6f + static_cast<float>(i) * 1.3f + (far ? 0.8f : 0.0f), 0.8f});
            const float spread = 1 + p.splay * 0.2f;
            Vec2 foot{front.x - p.body.x + rest[i] * spread + (far ? 1.5f : 0.0f), ground};
            // Diagonal sets of four step together: a foot pushes back on the ground half the cycle
            // and swings forward through the air the other half.
            float u = p.phase + (i % 2 ? 0.5f : 0.0f) + (far ? 0.5f : 0.0f);
            u -= std::floor(u);
            if (u < 0.5f) {
                foot.x += p.stride * (0.5f - 2 * u);
            } else {
                foot.x += p.stride * (2 * u - 1.5f);
                foot.y -= p.lift * std::sin((2 * u - 1) * 3.14159265f);
            }
            // Curling, the feet fold up over the body's middle.
            const Vec2 tuck = hip + Vec2{(abdomen.x + 4 - hip.x) * 0.3f + rest[i] * 0.15f, -7.5f};
            foot = Lerp(foot, tuck, p.curl);
            // The knee rides high above the line from hip to foot, as a spider's does.
            // Curled up, it bends outwards instead.
            const float out = rest[i] < 0 ? -1.0f : 1.0f;
            const Vec2 knee = Lerp(hip, foot, 0.45f) + Vec2{out * 3.0f * p.curl, (far ? -6.0f : -7.0f) * (1 - p.curl)};
            const Ramp& ramp = far ? k.legsBack : k.legs;
            c.Limb(hip, knee, 1.4f, ramp);
            c.Limb(knee, foot, 1.1f, ramp);
        }
    };
    legs(true);

    // Abdomen with its glowing marks, then the front part over its root.
    c.Oval(abdomen, 6.0f, 4.3f, k.bodyBack);
    c.Ball(abdomen + Vec2{-0.5f, -0.6f}, 3.6f, k.body);
    c.Dot(abdomen + Vec2{-1.5f, -2.0f}, k.marks.light);
    c.Dot(abdomen + Vec2{0.5f, -1.5f}, k.marks.mid);
    c.Dot(abdomen + Vec2{-3.0f, -0.5f}, k.marks.mid);
    c.Oval(front, 3.6f, 2.9f, k.body);

    legs(false);

    // Fangs below the face, and a row of red eyes.
    img.Outline(k.outline);
    const Vec2 jaw = body({3.2f, 2.6f});
    c.Dot(jaw + Vec2{p.fangs, 0.5f}, k.fang);
    c.Dot(jaw + Vec2{-1.0f, 0.8f}, k.fang);
    c.Dot(body({2.2f, -1.2f}), k.eye);
    c.Dot(body({3.2f, -0.6f}), k.eye);
    return img;
}

}  // namespace

void DrawSpider(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Vec2 frame = ReadVec(source.at("frame"), "spider.frame");
    const Vec2 pivot = ReadVec(source.at("pivot"), "spider.pivot");
    Ramps k;
    k.body = {palette["stone_light"], palette["stone_mid"], palette["stone_dark"], palette["stone_deep"]};
    k.bodyBack = {palette["stone_mid"], palette["stone_dark"], palette["stone_deep"], palette["stone_deep"]};
    k.legs = {palette["brown_light"], palette["brown_light"], palette["brown_mid"], palette["brown_dark"]};
    k.legsBack = {palette["brown_mid"], palette["brown_dark"], palette["brown_dark"], palette["stone_deep"]};
    k.marks = {palette["crystal_hi"], palette["crystal_light"], palette["crystal_mid"], palette["crystal_dark"]};
    k.outline = palette["outline"];
    k.eye = palette["red_hi"];
    k.fang = palette["snow_light"];
    for (const auto& [animation, frames] : source.at("animations").items()) {
        if (!frames.is_array() || frames.empty()) throw std::runtime_error("spider." + animation + ": expected a list of poses");
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string name = animation + "_" + std::to_string(i);
            const Pose pose = ReadPose(frames[i], "spider." + name);
            atlas.Add(name, DrawPose(pose, static_cast<int>(frame.x), static_cast<int>(frame.y), k),
                      static_cast<int>(pivot.x), static_cast<int>(pivot.y));
        }
    }
}

}  // namespace artgen
