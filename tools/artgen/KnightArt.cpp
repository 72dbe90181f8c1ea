#include "tools/artgen/KnightArt.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// One frame of the figure, facing right. Distances in pixels, angles in degrees.
struct Pose {
    Vec2 hip{0, 0};          // offset of the hips from where they stand at rest
    float lean = 0;          // torso leaning forward
    float tilt = 0;          // the whole figure turned forward about its feet (falling)
    Vec2 footF{2, 0};        // front foot: x from the hips, height above the ground
    Vec2 footB{-2, 0};
    Vec2 handF{4, 6};        // front hand, from the shoulder
    Vec2 handB{-1, 7};
    float sword = 60;        // blade direction, clockwise from up
    float cape = 0.2f;       // 0 hangs, 1 streams back
    float plume = 0.2f;
    float orb = 0;           // radius of the fire gathering in the front hand
    Vec2 shift{0, 0};        // moves the finished figure (a fallen body has to stay in the frame)
};

// A limb cannot stretch: a target out of reach is pulled in along the same line.
Vec2 Reach(Vec2 root, Vec2 target, float length) {
    const Vec2 d = target - root;
    const float dist = d.Length();
    return dist <= length - 0.05f ? target : root + d * ((length - 0.05f) / dist);
}

Vec2 ReadVec(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

Pose ReadPose(const nlohmann::ordered_json& j, const std::string& where) {
    Pose p;
    if (!j.is_object()) throw std::runtime_error(where + ": expected a pose object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        auto number = [&] {
            if (!value.is_number()) throw std::runtime_error(at + ": expected a number");
            return value.get<float>();
        };
        if (key == "hip") p.hip = ReadVec(value, at);
        else if (key == "lean") p.lean = number();
        else if (key == "tilt") p.tilt = number();
        else if (key == "footF") p.footF = ReadVec(value, at);
        else if (key == "footB") p.footB = ReadVec(value, at);
        else if (key == "handF") p.handF = ReadVec(value, at);
        else if (key == "handB") p.handB = ReadVec(value, at);
        else if (key == "sword") p.sword = number();
        else if (key == "cape") p.cape = number();
        else if (key == "plume") p.plume = number();
        else if (key == "orb") p.orb = number();
        else if (key == "shift") p.shift = ReadVec(value, at);
        else throw std::runtime_error(at + ": unknown pose field");
    }
    return p;
}

struct Ramps {
    Ramp steel, steelBack, red, redBack, gold, leather, leatherBack, fire;
    std::uint8_t outline, visor;
};

Ramps MakeRamps(const Palette& c) {
    Ramps r;
    r.steel = {c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    r.steelBack = {c["steel_light"], c["steel_mid"], c["steel_dark"], c["steel_deep"]};
    r.red = {c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    r.redBack = {c["red_light"], c["red_mid"], c["red_dark"], c["red_dark"]};
    r.gold = {c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    r.leather = {c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    r.leatherBack = {c["brown_mid"], c["brown_mid"], c["brown_dark"], c["brown_dark"]};
    r.fire = {c["fire_white"], c["fire_yellow"], c["fire_orange"], c["fire_red"]};
    r.outline = c["outline"];
    r.visor = c["stone_deep"];
    return r;
}

Image DrawPose(const Pose& p, int width, int height, Vec2 stand, const Ramps& k) {
    Image img(width, height);
    const float ground = static_cast<float>(height) - 2.5f;  // foot centres; the outline lands on the last row
    const Vec2 feetCentre{stand.x, ground};
    auto T = [&](Vec2 v) { return Rotate(v, feetCentre, p.tilt) + p.shift; };
    auto limb = [&](Vec2 a, Vec2 b, float thickness, const Ramp& ramp) {
        const Vec2 ta = T(a), tb = T(b);
        img.Limb(ta.x, ta.y, tb.x, tb.y, thickness, ramp);
    };
    auto ball = [&](Vec2 c, float r, const Ramp& ramp) {
        const Vec2 t = T(c);
        img.Ellipse(t.x, t.y, r, r, ramp);
    };
    auto poly = [&](std::vector<Vec2> pts, const Ramp& ramp) {
        for (Vec2& v : pts) v = T(v);
        FillPolygon(img, pts, ramp);
    };

    const Vec2 hip = stand + Vec2{0, -12.5f} + p.hip;
    const Vec2 up = Heading(p.lean), fwd{-up.y, up.x};
    const Vec2 neck = hip + up * 9.0f;
    const Vec2 head = hip + up * 13.6f + fwd * 0.5f;
    const Vec2 shoulderF = hip + up * 7.5f + fwd * 0.5f, shoulderB = hip + up * 7.5f - fwd * 1.5f;

    // Cape, behind everything: hangs from the shoulders and streams back with `cape`.
    const float fl = p.cape;
    poly({neck + fwd * 0.5f, neck - fwd * 3.5f, hip - fwd * (5 + fl * 5) + up * (-6 + fl * 5),
          hip - fwd * (1 + fl * 2) + up * (-7 + fl * 2)},
         k.redBack);

    // Back arm and leg, a shade darker.
    const Vec2 handB = Reach(shoulderB, shoulderB + p.handB, 8.5f);
    limb(shoulderB, Joint(shoulderB, handB, 4, 4.5f, false), 3, k.steelBack);
    limb(Joint(shoulderB, handB, 4, 4.5f, false), handB, 3, k.steelBack);
    const Vec2 hipB = hip - fwd * 1.5f, footB = Reach(hipB, {hip.x + p.footB.x, ground - p.footB.y}, 11.5f);
    const Vec2 kneeB = Joint(hipB, footB, 5.5f, 6, true);
    limb(hipB, kneeB, 3.5f, k.steelBack);
    limb(kneeB, footB, 3, k.steelBack);
    limb(footB, footB + Vec2{2, 0}, 3, k.leatherBack);

    // Torso and the red tabard over it.
    limb(hip + up * 2, hip + up * 6, 7, k.steel);
    poly({hip + up * 4 - fwd * 3, hip + up * 4 + fwd * 3, hip + fwd * 4 - up * 2.5f, hip - fwd * 4 - up * 2.5f}, k.red);

    // Front leg, over the tabard's hem.
    const Vec2 hipF = hip + fwd * 1.5f, footF = Reach(hipF, {hip.x + p.footF.x, ground - p.footF.y}, 11.5f);
    const Vec2 kneeF = Joint(hipF, footF, 5.5f, 6, true);
    limb(hipF, kneeF, 3.5f, k.steel);
    limb(kneeF, footF, 3, k.steel);
    limb(footF, footF + Vec2{2, 0}, 3, k.leather);

    // Belt.
    limb(hip + up * 1.2f - fwd * 3.5f, hip + up * 1.2f + fwd * 3.5f, 1.5f, k.gold);

    // A dark gorget between helm and breastplate keeps the head apart from the body.
    limb(neck - fwd * 1, neck + fwd * 1.5f, 3, k.steelBack);

    // Helmet with its visor slit and plume.
    const Vec2 plumeRoot = head + up * 3 - fwd * 1;
    limb(plumeRoot, plumeRoot - fwd * (3 + p.plume * 2) + up * (1 - p.plume * 3), 2.5f, k.red);
    ball(head, 4.0f, k.steel);
    {
        // A T-shaped slit on the front of the helm: eyes across, breathing holes down.
        const Vec2 a = T(head + fwd * 1.2f + up * 0.3f), b = T(head + fwd * 4.0f + up * 0.3f);
        img.Line(a.x, a.y, b.x, b.y, k.outline);
        const Vec2 c = T(head + fwd * 2.6f - up * 0.7f), d = T(head + fwd * 2.6f - up * 2.3f);
        img.Line(c.x, c.y, d.x, d.y, k.visor);
        // Brass trim along the helm's brow.
        const Vec2 e = T(head + up * 1.6f - fwd * 3.2f), f = T(head + up * 1.6f + fwd * 3.6f);
        img.Line(e.x, e.y, f.x, f.y, k.gold.mid);
    }

    // Sword, then the front arm over its grip, then the pauldron.
    const Vec2 handF = Reach(shoulderF, shoulderF + p.handF, 8.5f);
    const Vec2 blade = Heading(p.sword), across{-blade.y, blade.x};
    limb(handF + blade * 2.5f, handF + blade * 13, 2, k.steel);
    limb(handF + blade * 1.8f - across * 2.5f, handF + blade * 1.8f + across * 2.5f, 1.5f, k.gold);
    limb(handF - blade * 1.2f, handF + blade * 1, 1.5f, k.leather);
    const Vec2 elbowF = Joint(shoulderF, handF, 4, 4.5f, false);
    limb(shoulderF, elbowF, 3, k.steel);
    limb(elbowF, handF, 3, k.steel);
    ball(handF, 1.6f, k.steel);
    ball(shoulderF + up * 0.5f, 2.5f, k.steel);

    if (p.orb > 0) ball(handF + fwd * (p.orb + 2) - up * 0.5f, p.orb, k.fire);

    img.Outline(k.outline);
    return img;
}

}  // namespace

void DrawKnight(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Vec2 frame = ReadVec(source.at("frame"), "knight.frame");
    const Vec2 pivot = ReadVec(source.at("pivot"), "knight.pivot");
    const Ramps ramps = MakeRamps(palette);
    for (const auto& [animation, frames] : source.at("animations").items()) {
        if (!frames.is_array() || frames.empty()) throw std::runtime_error("knight." + animation + ": expected a list of poses");
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string name = animation + "_" + std::to_string(i);
            const Pose pose = ReadPose(frames[i], "knight." + name);
            atlas.Add(name, DrawPose(pose, static_cast<int>(frame.x), static_cast<int>(frame.y), pivot, ramps),
                      static_cast<int>(pivot.x), static_cast<int>(pivot.y));
        }
    }
}

}  // namespace artgen
