#include "tools/artgen/SkeletonArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

enum class Skin { MELEE, GUARD, ARCHER, MAGE, KING };

Skin SkinNamed(const std::string& name) {
    if (name == "melee") return Skin::MELEE;
    if (name == "guard") return Skin::GUARD;
    if (name == "archer") return Skin::ARCHER;
    if (name == "mage") return Skin::MAGE;
    if (name == "king") return Skin::KING;
    throw std::runtime_error("skeleton.skins." + name + ": unknown skin (melee, guard, archer, mage or king)");
}

// One frame of a skeleton: the rig's pose and what its skin carries.
struct Pose {
    BodyPose body;
    float weapon = 120;  // sword, halberd or staff direction, or the bow's axis; clockwise from up
    float jaw = 0;       // 0 shut, 1 hanging open
    float draw = 0;      // how far the bowstring is pulled, 0..1
    float nock = 0;      // above 0: an arrow lies on the string
    float glow = 0;      // radius of the light on the staff's tip
    float flash = 0;     // rays around that light, 0..1
    float pile = 0;      // 0 standing, 1 fallen apart into a heap of bones
};

Pose ReadPose(const nlohmann::ordered_json& j, const std::string& where) {
    Pose p;
    if (!j.is_object()) throw std::runtime_error(where + ": expected a pose object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (ReadBodyField(p.body, key, value, at)) continue;
        float* field = key == "weapon" ? &p.weapon
                       : key == "jaw"  ? &p.jaw
                       : key == "draw" ? &p.draw
                       : key == "nock" ? &p.nock
                       : key == "glow" ? &p.glow
                       : key == "flash" ? &p.flash
                       : key == "pile" ? &p.pile
                                       : nullptr;
        if (!field) throw std::runtime_error(at + ": unknown pose field");
        *field = ReadNumber(value, at);
    }
    p.pile = std::clamp(p.pile, 0.0f, 1.0f);
    return p;
}

// The poses of one animation: a list, or a shared walking cycle {"cycle", "with", "frames"} with
// the skin's own fields laid over every frame ("with") and over single frames ("frames").
std::vector<nlohmann::ordered_json> ReadFrames(const nlohmann::ordered_json& animation, const nlohmann::ordered_json& cycles,
                                               const std::string& where) {
    if (animation.is_array() && !animation.empty()) return {animation.begin(), animation.end()};
    if (!animation.is_object() || !animation.contains("cycle"))
        throw std::runtime_error(where + ": expected a list of poses or {\"cycle\": name, \"with\": pose}");
    const std::string name = animation.at("cycle").get<std::string>();
    if (!cycles.contains(name) || !cycles[name].is_array() || cycles[name].empty())
        throw std::runtime_error(where + ": no cycle '" + name + "'");
    std::vector<nlohmann::ordered_json> frames(cycles[name].begin(), cycles[name].end());
    const nlohmann::ordered_json* perFrame = animation.contains("frames") ? &animation["frames"] : nullptr;
    if (perFrame && (!perFrame->is_array() || perFrame->size() != frames.size()))
        throw std::runtime_error(where + ".frames: expected one pose per frame of cycle '" + name + "'");
    for (size_t i = 0; i < frames.size(); ++i) {
        if (animation.contains("with")) frames[i].update(animation["with"]);
        if (perFrame) frames[i].update((*perFrame)[i]);
    }
    return frames;
}

struct Ramps {
    Ramp bone, boneBack, iron, wood, woodDark, steel, hood, robe, fire, crystal, gold, cape, capeBack;
    std::uint8_t outline, socket, eye, mageEye, kingEye, string, fletch, rust, gem;
};

Ramps MakeRamps(const Palette& c) {
    Ramps r;
    r.bone = {c["snow_white"], c["snow_light"], c["snow_mid"], c["snow_shadow"]};
    r.boneBack = {c["snow_mid"], c["snow_shadow"], c["snow_deep"], c["stone_mid"]};
    r.iron = {c["steel_mid"], c["steel_dark"], c["steel_deep"], c["stone_deep"]};
    r.wood = {c["brown_light"], c["brown_light"], c["brown_mid"], c["brown_dark"]};
    r.woodDark = {c["brown_mid"], c["brown_mid"], c["brown_dark"], c["brown_dark"]};
    r.steel = {c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    r.hood = {c["pine_light"], c["pine_mid"], c["pine_dark"], c["pine_deep"]};
    r.robe = {c["crystal_light"], c["crystal_mid"], c["crystal_dark"], c["crystal_dim"]};
    r.fire = {c["fire_white"], c["fire_yellow"], c["fire_orange"], c["fire_red"]};
    r.crystal = {c["crystal_mid"], c["crystal_dark"], c["crystal_dim"], c["crystal_dim"]};
    r.gold = {c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    r.cape = {c["red_light"], c["red_mid"], c["red_dark"], c["red_dark"]};
    r.capeBack = {c["red_mid"], c["red_dark"], c["red_dark"], c["stone_deep"]};
    r.outline = c["outline"];
    r.socket = c["stone_deep"];
    r.eye = c["ice_light"];
    r.mageEye = c["fire_yellow"];
    r.kingEye = c["red_hi"];
    r.gem = c["red_light"];
    r.string = c["snow_mid"];
    r.fletch = c["red_light"];
    r.rust = c["brown_light"];
    return r;
}

// Every point the drawing needs, in image pixels: the posed rig after its tilt and shift, or on
// its way into the heap of bones.
struct Bones {
    Vec2 up, fwd;  // along the spine, and across it towards the face
    Vec2 hip, neck, head;
    Vec2 shoulderF, elbowF, handF, shoulderB, elbowB, handB;
    Vec2 hipF, kneeF, footF, toeF, hipB, kneeB, footB, toeB;
    Vec2 along;  // the weapon's direction from the front hand
};

Vec2 Normalised(Vec2 v) {
    const float l = v.Length();
    return l > 1e-4f ? v * (1.0f / l) : Vec2{0, -1};
}

Vec2 Across(Vec2 v) { return {-v.y, v.x}; }

Bones Stand(const Pose& p, Skin skin, Vec2 stand, float ground) {
    Body b = PoseBody(p.body, stand, ground);
    const Vec2 along = Heading(p.weapon);
    // Two-handed: the guard's back hand holds the halberd's shaft; the archer's pulls the string.
    if (skin == Skin::GUARD || skin == Skin::KING || (skin == Skin::ARCHER && p.nock > 0)) {
        const Vec2 target = skin == Skin::GUARD  ? b.handF - along * 5.0f
                            : skin == Skin::KING ? b.handF - along * 4.0f
                                                 : b.handF - Across(along) * (2 + p.draw * 7);
        b.handB = Reach(b.shoulderB, target, 8.5f);
        b.elbowB = Joint(b.shoulderB, b.handB, 4, 4.5f, false);
    }
    const auto t = [&](Vec2 v) { return Rotate(v, {stand.x, ground}, p.body.tilt) + p.body.shift; };
    const auto turn = [&](Vec2 v) { return Rotate(v, {0, 0}, p.body.tilt); };
    Bones s;
    s.up = turn(b.up);
    s.fwd = turn(b.fwd);
    s.along = turn(along);
    s.hip = t(b.hip), s.neck = t(b.neck), s.head = t(b.head);
    s.shoulderF = t(b.shoulderF), s.elbowF = t(b.elbowF), s.handF = t(b.handF);
    s.shoulderB = t(b.shoulderB), s.elbowB = t(b.elbowB), s.handB = t(b.handB);
    s.hipF = t(b.hipF), s.kneeF = t(b.kneeF), s.footF = t(b.footF), s.toeF = t(b.footF + Vec2{2, 0});
    s.hipB = t(b.hipB), s.kneeB = t(b.kneeB), s.footB = t(b.footB), s.toeB = t(b.footB + Vec2{2, 0});
    return s;
}

// The heap a skeleton falls into, bone by bone, from the feet's centre on the ground.
Bones Heap(Vec2 stand, float ground, Skin skin) {
    auto at = [&](float x, float y) { return Vec2{stand.x + x, ground + y}; };
    Bones h;
    h.up = {-1, 0};
    h.fwd = Across(h.up);
    h.hip = at(-3, -1.5f), h.neck = at(3, -2.5f), h.head = at(5, -4.5f);
    h.shoulderF = at(1, -3), h.elbowF = at(-2, -4), h.handF = at(-8, 0);
    h.shoulderB = at(0, -2.5f), h.elbowB = at(5, -2), h.handB = at(9, 0);
    h.hipF = at(-3, -1.5f), h.kneeF = at(2, -4), h.footF = at(7, 0), h.toeF = at(9, 0);
    h.hipB = at(-3, -1.5f), h.kneeB = at(-9, 0), h.footB = at(-4, -3), h.toeB = at(-3, -3.5f);
    h.along = {1, 0};
    // What it carried drops beside the bones.
    if (skin == Skin::MELEE) h.handF = at(8, 0), h.handB = at(-10, -2);
    if (skin == Skin::GUARD) h.handF = at(-4, 0);
    if (skin == Skin::ARCHER) h.handF = at(10, -1), h.along = {0.2f, 1};
    if (skin == Skin::MAGE) h.handF = at(-1, 0);
    if (skin == Skin::KING) h.handF = at(-6, 0), h.along = {1, 0.05f};
    h.along = Normalised(h.along);
    return h;
}

Bones Collapse(const Bones& a, const Bones& b, float t) {
    Bones o;
    o.up = Normalised(Lerp(a.up, b.up, t));
    o.fwd = Across(o.up);
    o.along = Normalised(Lerp(a.along, b.along, t));
    Vec2 Bones::*const points[] = {&Bones::hip, &Bones::neck, &Bones::head, &Bones::shoulderF, &Bones::elbowF, &Bones::handF,
                                   &Bones::shoulderB, &Bones::elbowB, &Bones::handB, &Bones::hipF, &Bones::kneeF, &Bones::footF,
                                   &Bones::toeF, &Bones::hipB, &Bones::kneeB, &Bones::footB, &Bones::toeB};
    for (auto m : points) o.*m = Lerp(a.*m, b.*m, t);
    // The skull is the last to land: it bounces off the heap on the way down.
    o.head = o.head + Vec2{0, -3.0f * std::sin(t * 3.14159265f)};
    return o;
}

void DrawWeapon(const PosedCanvas& c, const Bones& s, const Pose& p, Skin skin, const Ramps& k) {
    const Vec2 g = s.handF, a = s.along, x = Across(a);
    switch (skin) {
        case Skin::MELEE:  // a notched, rusty short sword
            c.Limb(g + a * 2.0f, g + a * 11.5f, 2.2f, k.steel);
            c.Dot(g + a * 5.0f + x * 0.4f, k.rust);
            c.Dot(g + a * 8.5f - x * 0.3f, k.rust);
            c.Dot(g + a * 9.5f, k.wood.mid);
            c.Limb(g + a * 1.6f - x * 2.0f, g + a * 1.6f + x * 2.0f, 1.3f, k.woodDark);
            c.Limb(g - a * 1.2f, g + a * 1.0f, 1.3f, k.wood);
            break;
        case Skin::GUARD: {  // a halberd: long shaft, axe blade forward, spike on top, hook behind
            c.Limb(g - a * 10.0f, g + a * 12.0f, 1.5f, k.wood);
            const Vec2 s1 = g + a * 8.0f, s2 = g + a * 12.5f;
            c.Poly({s1, s2, s2 + x * 3.5f + a * 0.8f, s1 + x * 4.5f - a * 1.2f}, k.steel);
            c.Limb(g + a * 12.0f, g + a * 15.5f, 1.3f, k.steel);
            c.Limb(g + a * 10.0f, g + a * 9.0f - x * 2.8f, 1.2f, k.steel);
            break;
        }
        case Skin::ARCHER: {  // a short bow; the string runs through the nock point
            const float bend = 2.0f + p.draw * 1.5f;
            const Vec2 top = g + a * 7.0f - x * bend, bottom = g - a * 7.0f - x * bend;
            c.Limb(g, g + a * 3.8f + x * 0.4f, 1.6f, k.wood);
            c.Limb(g + a * 3.8f + x * 0.4f, top, 1.3f, k.wood);
            c.Limb(g, g - a * 3.8f + x * 0.4f, 1.6f, k.wood);
            c.Limb(g - a * 3.8f + x * 0.4f, bottom, 1.3f, k.wood);
            const Vec2 nock = p.nock > 0 ? g - x * (2 + p.draw * 7) : g - x * bend;
            c.Line(top, nock, k.string);
            c.Line(nock, bottom, k.string);
            if (p.nock > 0) {
                c.Line(nock, nock + x * 12.0f, k.wood.light);
                c.Limb(nock + x * 11.5f, nock + x * 12.5f, 1.2f, k.steel);
                c.Dot(nock + x * 0.6f + a * 0.8f, k.fletch);
                c.Dot(nock + x * 0.6f - a * 0.8f, k.fletch);
            }
            break;
        }
        case Skin::KING: {  // a great axe: a long haft, a broad crescent blade forward, a spike behind
            c.Limb(g - a * 8.0f, g + a * 16.0f, 1.7f, k.woodDark);
            c.Limb(g - a * 8.5f, g - a * 7.0f, 1.9f, k.gold);
            const Vec2 b0 = g + a * 10.0f, b1 = g + a * 16.5f;
            c.Poly({b0 + x * 0.5f, b1 + x * 0.5f, b1 + x * 4.5f + a * 2.0f, b1 + x * 6.5f - a * 1.0f, b0 + x * 6.5f - a * 1.5f,
                    b0 + x * 4.5f - a * 3.5f},
                   k.steel);
            c.Line(b0 + x * 5.6f - a * 1.8f, b1 + x * 5.6f - a * 0.6f, k.steel.highlight);
            c.Poly({b0 - x * 0.5f + a * 1.5f, b1 - x * 0.5f - a * 1.5f, g + a * 13.0f - x * 4.0f}, k.iron);
            c.Limb(g + a * 16.0f, g + a * 18.5f, 1.2f, k.steel);
            c.Limb(b0 + a * 0.5f, b0 + a * 0.5f, 2.2f, k.gold);
            break;
        }
        case Skin::MAGE: {  // a gnarled staff with a forked head cradling its light
            c.Limb(g - a * 12.0f, g + a * 9.0f, 1.5f, k.woodDark);
            c.Limb(g + a * 8.5f, g + a * 11.0f + x * 1.4f, 1.1f, k.woodDark);
            c.Limb(g + a * 8.5f, g + a * 11.0f - x * 1.4f, 1.1f, k.woodDark);
            const float r = std::max(p.glow, 0.9f);
            c.Ball(g + a * (10.5f + r * 0.3f), r, p.glow > 0 ? k.fire : k.crystal);
            break;
        }
    }
}

// One skin's frame: its size, the feet's pivot in it, and how many times the rig's size it is drawn.
struct Size {
    Vec2 frame, pivot;
    float scale = 1;
};

Image DrawSkeleton(const Pose& p, Skin skin, const Size& size, const Ramps& k) {
    const int width = static_cast<int>(size.frame.x), height = static_cast<int>(size.frame.y);
    const Vec2 stand = size.pivot;
    Image img(width, height);
    // Foot centres; the outline lands on the last row, the feet being thicker on a bigger figure.
    const float ground = static_cast<float>(height) - 1.0f - 1.5f * size.scale;
    const Bones standing = Stand(p, skin, stand, ground);
    const Bones s = p.pile > 0 ? Collapse(standing, Heap(stand, ground, skin), p.pile) : standing;
    // Grown about the feet; at the rig's own size the points are used as they are.
    const PosedCanvas c = size.scale == 1 ? PosedCanvas(img, {0, 0}, 0, {0, 0}) : PosedCanvas(img, {stand.x, ground}, 0, {0, 0}, size.scale);
    const Vec2 up = s.up, fwd = s.fwd, head = s.head;
    const Vec2 chest = s.hip + up * 5.2f;

    // Behind the body: the archer's quiver and short cloak.
    if (skin == Skin::ARCHER) {
        c.Poly({s.neck + fwd * 0.5f, s.neck - fwd * 3.0f, s.hip - fwd * 4.5f + up * 2.0f, s.hip - fwd * 1.0f + up * 3.0f}, k.hood);
        const Vec2 q0 = s.shoulderB - fwd * 2.2f + up * 2.0f, q1 = s.hip - fwd * 3.5f + up * 2.0f;
        c.Limb(q0, q1, 2.2f, k.woodDark);
        c.Dot(q0 + up * 1.5f, k.fletch);
        c.Dot(q0 + up * 1.5f + fwd * 1.0f, k.fletch);
    }

    // Behind the king: a tattered royal cape falling from the shoulders to the knees.
    if (skin == Skin::KING) {
        const Vec2 knee = Lerp(s.kneeB, s.kneeF, 0.5f);
        const Vec2 hem = Vec2{std::min(s.hip.x, knee.x), std::max(knee.y, s.hip.y)} - fwd * 5.0f;
        c.Poly({s.neck + fwd * 1.0f, s.neck - fwd * 3.5f, hem - fwd * 2.0f, hem + fwd * 1.0f + up * 0.8f, hem + fwd * 3.5f,
                s.hip - fwd * 0.5f + up * 3.0f},
               k.capeBack);
        c.Line(s.neck - fwd * 1.5f, hem - fwd * 0.5f, k.cape.mid);
    }

    // Back leg and arm, a shade darker.
    c.Limb(s.hipB, s.kneeB, 2, k.boneBack);
    c.Limb(s.kneeB, s.footB, 1.5f, k.boneBack);
    c.Limb(s.footB, s.toeB, 2, k.boneBack);
    c.Limb(s.shoulderB, s.elbowB, 1.5f, k.boneBack);
    c.Limb(s.elbowB, s.handB, 1.5f, k.boneBack);
    c.Ball(s.handB, 1.1f, k.boneBack);

    // Pelvis, spine and the ribcage with its gaps.
    c.Poly({s.hip - fwd * 2.5f + up * 1.0f, s.hip + fwd * 2.5f + up * 1.0f, s.hip + fwd * 1.5f - up * 1.2f, s.hip - fwd * 1.5f - up * 1.2f}, k.bone);
    c.Limb(s.hip + up * 1.0f, s.neck, 1.5f, k.boneBack);
    {
        std::vector<Vec2> ribs;
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            ribs.push_back(chest + up * (std::sin(a) * 3.0f) + fwd * (std::cos(a) * 3.2f + 0.3f));
        }
        c.Poly(ribs, k.bone);
        for (float h : {-1.2f, 0.8f}) c.Line(chest + up * h - fwd * 1.8f, chest + up * h + fwd * 2.9f, k.bone.dark);
    }
    if (skin == Skin::GUARD) {
        // A blackened breastplate and a skirt of plates over the ribs.
        c.Limb(s.hip + up * 2.2f + fwd * 0.3f, s.hip + up * 6.2f + fwd * 0.3f, 6.5f, k.iron);
        c.Poly({s.hip + up * 1.5f - fwd * 3.5f, s.hip + up * 1.5f + fwd * 3.5f, s.hip + fwd * 4.0f - up * 2.5f, s.hip - fwd * 4.0f - up * 2.5f}, k.iron);
        c.Line(s.hip + up * 1.3f - fwd * 3.2f, s.hip + up * 1.3f + fwd * 3.4f, k.wood.dark);
    }

    // Front leg.
    c.Limb(s.hipF, s.kneeF, 2, k.bone);
    c.Limb(s.kneeF, s.footF, 1.5f, k.bone);
    c.Limb(s.footF, s.toeF, 2, k.bone);
    c.Ball(s.kneeF, 1.1f, k.bone);

    if (skin == Skin::MAGE) {
        // The robe hangs from the shoulders to the ground whatever the legs do; it crumples with the bones.
        const float left = std::min({s.footB.x, s.footF.x, s.hip.x - 3.5f}) - 2.0f;
        const float right = std::max({s.toeB.x, s.toeF.x, s.hip.x + 3.5f}) + 1.0f;
        const float hem = std::max(s.footB.y, s.footF.y) + 0.5f;
        c.Poly({s.neck + fwd * 2.0f, s.neck - fwd * 2.5f, s.hip - fwd * 4.0f, Vec2{left, hem}, Vec2{right, hem}, s.hip + fwd * 3.5f}, k.robe);
        c.Line(s.hip + up * 1.0f - fwd * 3.8f, s.hip + up * 1.0f + fwd * 3.5f, k.wood.light);
    }

    // The skull: cranium, jaw hanging by `jaw`, a dark socket with a cold light in it.
    c.Ball(head, 3.6f, k.bone);
    const Vec2 hinge = head - up * 1.4f - fwd * 0.4f;
    const Vec2 chin = Rotate(head - up * 2.5f + fwd * 2.6f, hinge, p.jaw * 30);
    c.Limb(hinge + fwd * 0.4f - up * 0.8f, chin, 1.6f, k.bone);
    c.Line(head - up * 1.8f + fwd * 0.6f, head - up * 1.8f + fwd * 3.0f, k.bone.dark);
    const Vec2 socket = head + fwd * 1.85f + up * 0.1f;
    c.Limb(socket - fwd * 0.55f, socket + fwd * 0.55f, 2.0f, {k.socket, k.socket, k.socket, k.socket});
    c.Dot(head + fwd * 3.0f - up * 0.9f, k.socket);

    switch (skin) {
        case Skin::GUARD:  // a heavy dark helm: dome, brim, nasal, cheek guard and a spike
            c.Ball(head + up * 2.3f - fwd * 0.6f, 3.4f, k.iron);
            c.Limb(head + up * 1.6f - fwd * 3.8f, head + up * 1.6f + fwd * 3.8f, 1.6f, k.iron);
            c.Limb(head + up * 1.6f + fwd * 3.2f, head - up * 0.4f + fwd * 3.6f, 1.1f, k.iron);
            c.Limb(head - fwd * 2.9f + up * 1.0f, head - fwd * 2.5f - up * 2.0f, 2.0f, k.iron);
            c.Limb(head + up * 5.3f - fwd * 0.6f, head + up * 7.8f - fwd * 0.6f, 1.3f, k.steel);
            break;
        case Skin::ARCHER:  // a hood with its point falling behind, the face in its shadow
        case Skin::MAGE: {  // a cowl rising to a point
            const Ramp& cloth = skin == Skin::ARCHER ? k.hood : k.robe;
            if (skin == Skin::ARCHER) c.Limb(head + up * 1.5f - fwd * 3.0f, head - up * 1.0f - fwd * 6.0f, 2.2f, cloth);
            else c.Poly({head + up * 2.5f - fwd * 3.0f, head + up * 3.5f + fwd * 1.5f, head + up * 7.5f - fwd * 4.0f}, cloth);
            c.Ball(head + up * 0.7f - fwd * 0.8f, 4.1f, cloth);
            c.Oval(head + fwd * 1.9f - up * 0.5f, 1.9f, 2.2f, {k.socket, k.socket, k.outline, k.outline});
            c.Limb(hinge + fwd * 0.8f - up * 0.8f, chin, 1.4f, k.bone);
            break;
        }
        case Skin::KING: {  // a gold crown of five points with a red stone, a bone beard below the jaw
            const Vec2 brow = head + up * 2.6f - fwd * 0.2f;
            c.Limb(brow - fwd * 3.4f, brow + fwd * 3.4f, 1.8f, k.gold);
            for (int i = -2; i <= 2; ++i) {
                const Vec2 base = brow + fwd * (1.6f * static_cast<float>(i)) + up * 0.6f;
                c.Limb(base, base + up * (i % 2 ? 1.6f : 2.8f), 1.1f, k.gold);
            }
            c.Dot(brow + up * 0.2f, k.gem);
            break;
        }
        case Skin::MELEE:
            break;
    }
    c.Dot(socket, skin == Skin::MAGE ? k.mageEye : skin == Skin::KING ? k.kingEye : k.eye);

    // The melee skeleton's round wooden shield, held out before the chest; it falls flat.
    if (skin == Skin::MELEE) {
        const Vec2 centre = s.handB + Vec2{0.8f, 0};
        c.Oval(centre, 3.4f + p.pile * 1.5f, 4.8f - p.pile * 2.6f, k.iron);
        c.Oval(centre, 2.4f + p.pile * 1.5f, 3.8f - p.pile * 2.2f, k.wood);
        c.Line(centre - Vec2{0, 4.0f - p.pile * 2.4f}, centre + Vec2{0, 4.0f - p.pile * 2.4f}, k.wood.dark);
        c.Ball(centre, 1.0f, k.steel);
    }

    // The weapon, then the front arm over its grip.
    DrawWeapon(c, s, p, skin, k);
    c.Limb(s.shoulderF, s.elbowF, 1.5f, k.bone);
    c.Limb(s.elbowF, s.handF, 1.5f, k.bone);
    c.Ball(s.elbowF, 1.0f, k.bone);
    c.Ball(s.handF, 1.2f, k.bone);
    if (skin == Skin::GUARD) c.Ball(s.shoulderF + up * 0.3f, 2.3f, k.iron);
    if (skin == Skin::KING) {
        c.Ball(s.shoulderF + up * 0.3f, 2.5f, k.iron);
        c.Line(s.shoulderF + up * 0.3f - fwd * 2.0f, s.shoulderF + up * 0.3f + fwd * 2.0f, k.gold.mid);
    }

    img.Outline(k.outline);

    // The spell's flash: thin rays around the staff's light, drawn over the outline.
    if (skin == Skin::MAGE && p.flash > 0) {
        const Vec2 orb = s.handF + s.along * (10.5f + std::max(p.glow, 0.9f) * 0.3f);
        for (int i = 0; i < 8; ++i) {
            const Vec2 d = Heading(static_cast<float>(i) * 45 + 22.5f);
            const float from = p.glow + 1.5f, to = from + (i % 2 ? 2.0f : 3.5f) * p.flash;
            c.Line(orb + d * from, orb + d * to, i % 2 ? k.fire.light : k.fire.highlight);
        }
    }
    return img;
}

}  // namespace

void DrawSkeletons(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const Size standard{ReadVec(source.at("frame"), "skeleton.frame"), ReadVec(source.at("pivot"), "skeleton.pivot")};
    const nlohmann::ordered_json cycles = source.value("cycles", nlohmann::ordered_json::object());
    const nlohmann::ordered_json sizes = source.value("sizes", nlohmann::ordered_json::object());
    const Ramps ramps = MakeRamps(palette);
    for (const auto& [skinName, animations] : source.at("skins").items()) {
        const Skin skin = SkinNamed(skinName);
        // A skin of its own size (the king) names its atlas, frame, pivot and scale under "sizes":
        // big frames get an atlas of their own, so no sheet grows past what small GPUs take.
        Size size = standard;
        std::string atlasName = "skeleton";
        if (sizes.contains(skinName)) {
            const std::string where = "skeleton.sizes." + skinName;
            const nlohmann::ordered_json& own = sizes[skinName];
            if (!own.is_object() || !own.contains("atlas") || !own["atlas"].is_string())
                throw std::runtime_error(where + ": expected {\"atlas\", \"frame\", \"pivot\", \"scale\"}");
            atlasName = own["atlas"].get<std::string>();
            size = {ReadVec(own.at("frame"), where + ".frame"), ReadVec(own.at("pivot"), where + ".pivot"),
                    ReadNumber(own.at("scale"), where + ".scale")};
            if (size.scale < 1) throw std::runtime_error(where + ".scale: expected 1 or more");
        }
        if (atlasName != atlas.Name()) continue;
        if (!animations.is_object()) throw std::runtime_error("skeleton.skins." + skinName + ": expected animations by name");
        for (const auto& [animation, value] : animations.items()) {
            const std::string where = "skeleton." + skinName + "." + animation;
            const std::vector<nlohmann::ordered_json> frames = ReadFrames(value, cycles, where);
            for (size_t i = 0; i < frames.size(); ++i) {
                const std::string name = skinName + "_" + animation + "_" + std::to_string(i);
                const Pose pose = ReadPose(frames[i], where + "_" + std::to_string(i));
                atlas.Add(name, DrawSkeleton(pose, skin, size, ramps), static_cast<int>(size.pivot.x), static_cast<int>(size.pivot.y));
            }
        }
    }
}

}  // namespace artgen
