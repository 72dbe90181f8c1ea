#include "tools/artgen/KnightArt.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// One frame of the knight: the rig's pose and what the knight carries and wears.
struct Pose {
    BodyPose body;
    float sword = 60;  // blade direction, clockwise from up
    float cape = 0.2f; // 0 hangs, 1 streams back
    float plume = 0.2f;
    float orb = 0;     // radius of the fire gathering in the front hand
};

Pose ReadPose(const nlohmann::ordered_json& j, const std::string& where) {
    Pose p;
    if (!j.is_object()) throw std::runtime_error(where + ": expected a pose object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (ReadBodyField(p.body, key, value, at)) continue;
        if (key == "sword") p.sword = ReadNumber(value, at);
        else if (key == "cape") p.cape = ReadNumber(value, at);
        else if (key == "plume") p.plume = ReadNumber(value, at);
        else if (key == "orb") p.orb = ReadNumber(value, at);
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
    const PosedCanvas c(img, {stand.x, ground}, p.body.tilt, p.body.shift);
    const Body b = PoseBody(p.body, stand, ground);
    const Vec2 hip = b.hip, up = b.up, fwd = b.fwd, neck = b.neck, head = b.head;

    // Cape, behind everything: hangs from the shoulders and streams back with `cape`.
    const float fl = p.cape;
    c.Poly({neck + fwd * 0.5f, neck - fwd * 3.5f, hip - fwd * (5 + fl * 5) + up * (-6 + fl * 5),
            hip - fwd * (1 + fl * 2) + up * (-7 + fl * 2)},
           k.redBack);

    // Back arm and leg, a shade darker.
    c.Limb(b.shoulderB, b.elbowB, 3, k.steelBack);
    c.Limb(b.elbowB, b.handB, 3, k.steelBack);
    c.Limb(b.hipB, b.kneeB, 3.5f, k.steelBack);
    c.Limb(b.kneeB, b.footB, 3, k.steelBack);
    c.Limb(b.footB, b.footB + Vec2{2, 0}, 3, k.leatherBack);

    // Torso and the red tabard over it.
    c.Limb(hip + up * 2, hip + up * 6, 7, k.steel);
    c.Poly({hip + up * 4 - fwd * 3, hip + up * 4 + fwd * 3, hip + fwd * 4 - up * 2.5f, hip - fwd * 4 - up * 2.5f}, k.red);

    // Front leg, over the tabard's hem.
    c.Limb(b.hipF, b.kneeF, 3.5f, k.steel);
    c.Limb(b.kneeF, b.footF, 3, k.steel);
    c.Limb(b.footF, b.footF + Vec2{2, 0}, 3, k.leather);

    // Belt.
    c.Limb(hip + up * 1.2f - fwd * 3.5f, hip + up * 1.2f + fwd * 3.5f, 1.5f, k.gold);

    // A dark gorget between helm and breastplate keeps the head apart from the body.
    c.Limb(neck - fwd * 1, neck + fwd * 1.5f, 3, k.steelBack);

    // Helmet with its visor slit and plume.
    const Vec2 plumeRoot = head + up * 3 - fwd * 1;
    c.Limb(plumeRoot, plumeRoot - fwd * (3 + p.plume * 2) + up * (1 - p.plume * 3), 2.5f, k.red);
    c.Ball(head, 4.0f, k.steel);
    // A T-shaped slit on the front of the helm: eyes across, breathing holes down.
    c.Line(head + fwd * 1.2f + up * 0.3f, head + fwd * 4.0f + up * 0.3f, k.outline);
    c.Line(head + fwd * 2.6f - up * 0.7f, head + fwd * 2.6f - up * 2.3f, k.visor);
    // Brass trim along the helm's brow.
    c.Line(head + up * 1.6f - fwd * 3.2f, head + up * 1.6f + fwd * 3.6f, k.gold.mid);

    // Sword, then the front arm over its grip, then the pauldron.
    const Vec2 handF = b.handF;
    const Vec2 blade = Heading(p.sword), across{-blade.y, blade.x};
    c.Limb(handF + blade * 2.5f, handF + blade * 13, 2, k.steel);
    c.Limb(handF + blade * 1.8f - across * 2.5f, handF + blade * 1.8f + across * 2.5f, 1.5f, k.gold);
    c.Limb(handF - blade * 1.2f, handF + blade * 1, 1.5f, k.leather);
    c.Limb(b.shoulderF, b.elbowF, 3, k.steel);
    c.Limb(b.elbowF, handF, 3, k.steel);
    c.Ball(handF, 1.6f, k.steel);
    c.Ball(b.shoulderF + up * 0.5f, 2.5f, k.steel);

    if (p.orb > 0) c.Ball(handF + fwd * (p.orb + 2) - up * 0.5f, p.orb, k.fire);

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
