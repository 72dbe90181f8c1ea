/*
 * Draws the shop's art from a JSON description and hands each picture to the atlas under a name.
 * DrawShop reads the sizes and poses, then goes through the blacksmith's frames, the speech
 * bubble, the wares and the two tabs. Each drawing function fills a fresh image with palette
 * indices, and the order of its calls decides what covers what. What is drawn before Outline gets
 * the dark edge; what comes after it, such as sparks, plus signs and the coin, lies on top without
 * one.
 */
#include "tools/artgen/ShopArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/artgen/Atlas.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// One frame of the blacksmith: the rig's pose, the hammer's direction (clockwise from up) and how
// many sparks fly off the anvil.
struct Pose {
    BodyPose body;
    float hammer = 160;
    int sparks = 0;
};

// Body fields are tried first, then the two that belong to the smith. Fields left out keep their
// defaults, so an empty object is a valid pose, while a misspelt key throws with its place, as in
// "blacksmith_idle_0.hamer: unknown pose field".
Pose ReadPose(const nlohmann::ordered_json& j, const std::string& where) {
    Pose p;
    if (!j.is_object()) throw std::runtime_error(where + ": expected a pose object");
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (ReadBodyField(p.body, key, value, at)) continue;
        if (key == "hammer") p.hammer = ReadNumber(value, at);
        else if (key == "sparks") p.sparks = static_cast<int>(ReadNumber(value, at));
        else throw std::runtime_error(at + ": unknown pose field");
    }
    return p;
}

struct Ramps {
    Ramp skin, shirt, shirtBack, apron, trousers, boots, beard, steel, iron, wood;
    std::uint8_t outline, spark, sparkHot;
};

// Ramps run from the brightest tone to the darkest. The colours are looked up by name once for all
// frames, so a name the palette lacks throws before the first frame is drawn.
Ramps MakeRamps(const Palette& c) {
    Ramps r;
    r.skin = {c["gold_hi"], c["brown_light"], c["brown_light"], c["brown_mid"]};
    r.shirt = {c["mana_light"], c["mana_mid"], c["mana_mid"], c["mana_dark"]};
    // The shirt's ramp moved one step darker, so the back arm recedes behind the body.
    r.shirtBack = {c["mana_mid"], c["mana_dark"], c["mana_dark"], c["mana_dark"]};
    r.apron = {c["brown_light"], c["brown_mid"], c["brown_mid"], c["brown_dark"]};
    r.trousers = {c["stone_mid"], c["stone_dark"], c["stone_dark"], c["stone_deep"]};
    r.boots = {c["stone_dark"], c["stone_deep"], c["stone_deep"], c["stone_deep"]};
    r.beard = {c["stone_light"], c["stone_mid"], c["stone_dark"], c["stone_deep"]};
    r.steel = {c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    r.iron = {c["steel_mid"], c["steel_dark"], c["steel_deep"], c["steel_deep"]};
    r.wood = {c["brown_light"], c["brown_mid"], c["brown_dark"], c["brown_dark"]};
    r.outline = c["outline"];
    r.spark = c["fire_orange"];
    r.sparkHot = c["fire_yellow"];
    return r;
}

// The anvil on its stump, `x` its middle, standing on `ground`.
void DrawAnvil(Image& img, float x, float ground, const Ramps& k) {
    img.Limb(x, ground - 1, x, ground - 3, 6, k.wood);              // the stump
    img.Limb(x - 1.5f, ground - 5, x + 1.5f, ground - 5, 3, k.iron);  // the waist
    img.Limb(x - 4.5f, ground - 7.5f, x + 3.5f, ground - 7.5f, 3, k.steel);
    img.Limb(x + 3.5f, ground - 7.5f, x + 7, ground - 7, 2, k.steel);  // the horn
}

Image DrawBlacksmith(const Pose& p, int width, int height, Vec2 stand, float anvilX, const Ramps& k) {
    Image img(width, height);
    const float ground = static_cast<float>(height) - 2.5f;
    // Drawn first, so the smith and his hammer pass in front of it. It goes straight to the image
    // and not through the PosedCanvas, which takes the pose's tilt and shift for the figure.
    DrawAnvil(img, anvilX, ground + 1.5f, k);
    const PosedCanvas c(img, {stand.x, ground}, p.body.tilt, p.body.shift);
    const Body b = PoseBody(p.body, stand, ground);
    const Vec2 hip = b.hip, up = b.up, fwd = b.fwd, head = b.head;

    // Back arm and leg, darker.
    c.Limb(b.shoulderB, b.elbowB, 3.5f, k.shirtBack);
    c.Limb(b.elbowB, b.handB, 3, k.skin);
    c.Limb(b.hipB, b.kneeB, 4, k.trousers);
    c.Limb(b.kneeB, b.footB, 3.5f, k.trousers);
    c.Limb(b.footB, b.footB + Vec2{2, 0}, 3, k.boots);

    // A broad body, and the leather apron hanging from the chest to the knees.
    c.Limb(hip + up * 1.5f, hip + up * 6.5f, 9, k.shirt);
    // The front leg comes after the torso and before the apron, so the apron hangs over the thigh.
    c.Limb(b.hipF, b.kneeF, 4, k.trousers);
    c.Limb(b.kneeF, b.footF, 3.5f, k.trousers);
    c.Limb(b.footF, b.footF + Vec2{2.5f, 0}, 3, k.boots);
    // Corners are offsets from the hip along the body's own up and forward directions, so the
    // apron follows the pose instead of the canvas axes.
    c.Poly({hip + up * 6 + fwd * 1, hip + up * 6 + fwd * 4.5f, hip + fwd * 5.5f - up * 6, hip - fwd * 2 - up * 6,
            hip - fwd * 1.5f + up * 1},
           k.apron);

    // Head: a bald crown, and a big grey beard over the chest.
    c.Ball(head, 3.6f, k.skin);
    c.Poly({head + fwd * 3.4f - up * 0.5f, head + fwd * 3.0f - up * 4.5f, head + fwd * 0.5f - up * 6.5f,
            head - fwd * 1.5f - up * 2.5f, head - fwd * 0.5f},
           k.beard);
    c.Line(head + up * 1.0f + fwd * 1.2f, head + up * 1.0f + fwd * 2.8f, k.beard.mid);  // a bushy brow
    c.Dot(head + up * 0.2f + fwd * 2.4f, k.outline);                                  // the eye

    // The hammer in the front hand, then the arm over its handle.
    const Vec2 handF = b.handF, along = Heading(p.hammer), across{-along.y, along.x};
    const Vec2 top = handF + along * 8;
    c.Limb(handF - along * 1, top, 1.5f, k.wood);
    c.Limb(top - across * 2.5f, top + across * 2.5f, 3.5f, k.iron);
    c.Limb(b.shoulderF, b.elbowF, 3.5f, k.shirt);
    c.Limb(b.elbowF, handF, 3.2f, k.skin);
    // The hand goes over both the handle and the end of the forearm, which makes the fist look
    // closed around the hammer.
    c.Ball(handF, 1.7f, k.skin);

    img.Outline(k.outline);

    // Sparks fly up and out from the anvil's face, over the outline.
    const float face = ground - 6.5f;
    for (int s = 0; s < p.sparks; ++s) {
        // Angle, reach and colour come from the spark's number alone, so a frame looks the same on
        // each run. Sparks 0 to 3 head at -70, -26, 0 and 44 degrees with reaches of 4, 5.5, 7 and
        // 4 pixels; even ones take the hotter colour. A count of 0 draws none.
        const float angle = -70.0f + 35.0f * static_cast<float>(s) + 9.0f * static_cast<float>(s % 2);
        const float reach = 4.0f + 1.5f * static_cast<float>((s * 7) % 3);
        const Vec2 at = Vec2{anvilX - 1, face - 2} + Heading(angle) * reach;
        img.Set(static_cast<int>(at.x), static_cast<int>(at.y), s % 2 ? k.spark : k.sparkHot);
    }
    return img;
}

// A speech bubble with a tail at the bottom left and a coin in it: there is trade here.
Image DrawBubble(const Palette& c, int w, int h) {
    Image img(w, h);
    const Ramp paper{c["snow_white"], c["snow_white"], c["snow_light"], c["snow_mid"]};
    // The body is centred in the height less 4 rows, which leaves room below it for the tail.
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h - 4) / 2;
    const float rx = cx - 1.5f, ry = cy - 1.0f;
    img.FillShape(
        [&](float x, float y) {
            // A distance to a rounded box: 0 on the edge, negative inside, scaled by the smaller
            // radius to be roughly in pixels. The power of 4 fills the corners more than an
            // ellipse would: at nx = ny = 0.8 the root is about 0.95, still inside, where a power
            // of 2 would give 1.13.
            const float nx = std::abs(x - cx) / rx, ny = std::abs(y - cy) / ry;
            return (std::pow(std::pow(nx, 4.0f) + std::pow(ny, 4.0f), 0.25f) - 1) * std::min(rx, ry);
        },
        cx - 2, cy - 2, std::max(rx, ry), paper);
    // The tail starts one pixel above the body's lower edge so the two overlap, and the outline
    // that follows runs round them as one shape.
    FillPolygon(img, {{cx - 5, cy + ry - 1}, {cx - 1, cy + ry - 1}, {cx - 7, static_cast<float>(h) - 1.5f}}, paper);
    img.Outline(c["outline"]);
    const Ramp gold{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    img.Ellipse(cx, cy + 0.5f, 3.2f, 3.2f, gold);
    img.Line(cx, cy - 1.0f, cx, cy + 2.0f, c["gold_dark"]);
    return img;
}

// The wares' pictures, each drawn from a few shapes on a square of `size`.
Image DrawItem(const std::string& name, const Palette& c, int size) {
    Image img(size, size);
    const float s = static_cast<float>(size), m = s / 2;
    const Ramp red{c["red_hi"], c["red_light"], c["red_mid"], c["red_dark"]};
    const Ramp mana{c["mana_hi"], c["mana_light"], c["mana_mid"], c["mana_dark"]};
    const Ramp steel{c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    const Ramp gold{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    const Ramp wood{c["brown_light"], c["brown_mid"], c["brown_dark"], c["brown_dark"]};
    const Ramp ice{c["snow_white"], c["ice_light"], c["ice_mid"], c["ice_deep"]};
    // `dir` must have length 1, since the blade, guard and handle are measured in multiples of it;
    // the callers scale their diagonal by 1 / sqrt(2) for that. The guard is drawn over the foot
    // of the blade.
    auto sword = [&](Vec2 grip, Vec2 dir, float blade) {
        const Vec2 across{-dir.y, dir.x};
        img.Limb(grip.x, grip.y, grip.x + dir.x * blade, grip.y + dir.y * blade, 2.5f, steel);
        const Vec2 guard = grip + dir * 0.5f;
        img.Limb(guard.x - across.x * 3, guard.y - across.y * 3, guard.x + across.x * 3, guard.y + across.y * 3, 2, gold);
        img.Limb(grip.x, grip.y, grip.x - dir.x * 3, grip.y - dir.y * 3, 2, wood);
    };
    auto plus = [&](float x, float y) {
        img.Rect(static_cast<int>(x) - 2, static_cast<int>(y), 5, 1, c["snow_white"]);
        img.Rect(static_cast<int>(x), static_cast<int>(y) - 2, 1, 5, c["snow_white"]);
    };
    if (name == "health") {
        img.Ellipse(m - 3, m - 2, 4, 4, red);
        img.Ellipse(m + 3, m - 2, 4, 4, red);
        FillPolygon(img, {{m - 7, m - 1}, {m + 7, m - 1}, {m, m + 7}}, red);
        img.Outline(c["outline"]);
        // The plus comes after the outline, so its one-pixel arms stay thin and white.
        plus(m + 5, m + 4);
    } else if (name == "mana") {
        img.Ellipse(m, m + 2, 5, 5, mana);
        FillPolygon(img, {{m - 4.5f, m + 1}, {m + 4.5f, m + 1}, {m, m - 8}}, mana);
        img.Outline(c["outline"]);
        plus(m + 5, m + 4);
    } else if (name == "damage") {
        sword({m - 4, m + 4}, Vec2{1, -1} * (1 / std::sqrt(2.0f)), 11);
        img.Outline(c["outline"]);
        plus(m + 5, m + 5);
    } else if (name == "range") {
        // A ring around the middle, 1 pixel to each side of radius m - 2.5: with a size of 16 it
        // runs from 4.5 to 6.5 pixels out. The sword is drawn over it.
        img.FillShape([&](float x, float y) { return std::abs(std::hypot(x - m, y - m) - (m - 2.5f)) - 1.0f; }, m - 3, m - 3, m, ice);
        sword({m - 3, m + 3}, Vec2{1, -1} * (1 / std::sqrt(2.0f)), 8);
        img.Outline(c["outline"]);
    } else if (name == "skin") {
        // Drawn before the helmet, which then covers the plume's root.
        img.Limb(m - 1, m - 4, m - 6, m - 7, 2.5f, red);  // plume
        img.Ellipse(m, m + 1, 6, 6, steel);
        img.Outline(c["outline"]);
        img.Line(m + 1, m, m + 6, m, c["outline"]);  // visor slit
        img.Line(m - 5, m - 2, m + 5, m - 2, c["gold_mid"]);
    } else {
        throw std::runtime_error("item_" + name + ": no picture of that name (health, mana, damage, range, skin)");
    }
    return img;
}

// A tab of the shop screen: a rounded slab, idle in pale steel, the chosen one in warm wood and gold.
Image DrawTab(const Palette& c, int w, int h, bool active) {
    Image img(w, h);
    const Ramp stone{c["steel_hi"], c["steel_light"], c["steel_mid"], c["steel_dark"]};
    const Ramp warm{c["gold_hi"], c["gold_light"], c["gold_mid"], c["gold_dark"]};
    // The slab is a thick level limb. Its ends are set in by r + 1 so that the round caps stop
    // about a pixel short of the sides, where the outline goes: a height of 14 gives r = 6 and a
    // start at x = 7.
    const float r = static_cast<float>(h) / 2 - 1;
    img.Limb(r + 1, static_cast<float>(h) / 2, static_cast<float>(w) - r - 1, static_cast<float>(h) / 2, 2 * r, active ? warm : stone);
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawShop(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    const auto& smith = source.at("blacksmith");
    const Vec2 frame = ReadVec(smith.at("frame"), "blacksmith.frame");
    const Vec2 stand = ReadVec(smith.at("stand"), "blacksmith.stand");
    const float anvil = ReadNumber(smith.at("anvil"), "blacksmith.anvil");
    const Ramps ramps = MakeRamps(palette);
    for (const char* animation : {"idle", "action"}) {
        const auto& frames = smith.at(animation);
        // Both animations must be there with at least one pose; a missing key already throws in
        // at().
        if (!frames.is_array() || frames.empty()) throw std::runtime_error(std::string("blacksmith.") + animation + ": expected a list of poses");
        for (size_t i = 0; i < frames.size(); ++i) {
            // The same name serves as the atlas key and as the prefix of errors in the pose, so a
            // message points at the frame by its number.
            const std::string name = std::string("blacksmith_") + animation + "_" + std::to_string(i);
            const Pose pose = ReadPose(frames[i], name);
            // Smith frames are added with the standing point's x and the frame's full height,
            // while wares and tabs below are added with their middle.
            atlas.Add(name, DrawBlacksmith(pose, static_cast<int>(frame.x), static_cast<int>(frame.y), stand, anvil, ramps),
                      static_cast<int>(stand.x), static_cast<int>(frame.y));
        }
    }
    const Vec2 bubble = ReadVec(source.at("bubble"), "bubble");
    atlas.Add("bubble", DrawBubble(palette, static_cast<int>(bubble.x), static_cast<int>(bubble.y)), 7, static_cast<int>(bubble.y));
    const auto& items = source.at("items");
    const int size = static_cast<int>(ReadNumber(items.at("size"), "items.size"));
    for (const auto& name : items.at("pictures")) {
        // The names in the list pick the pictures, and one that DrawItem doesn't know throws
        // instead of leaving a gap in the atlas.
        const Image picture = DrawItem(name.get<std::string>(), palette, size);
        atlas.Add("item_" + name.get<std::string>(), picture, size / 2, size / 2);
    }
    const Vec2 tab = ReadVec(source.at("tab"), "tab");
    for (bool active : {false, true})
        atlas.Add(active ? "tab_active" : "tab_idle", DrawTab(palette, static_cast<int>(tab.x), static_cast<int>(tab.y), active),
                  static_cast<int>(tab.x) / 2, static_cast<int>(tab.y) / 2);
}

}  // namespace artgen
