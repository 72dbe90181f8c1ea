/*
 * Builds each bird frame from scratch out of simple shapes and hands it to the atlas. The
 * measurements and colours of a kind are read once, then combined with the pose values of one
 * frame after another. Within a frame the parts are painted back to front, since a later shape
 * covers an earlier one: far wing, tail, body, head, near or folded wing, legs, beak, eye. The
 * body centre and its pitch are worked out first, because the tail, folded wing and hip are placed
 * by rotating about that centre.
 */
#include "tools/artgen/BirdArt.h"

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

// The order matters: the four entries fill the ramp by position, so any other count is refused
// rather than leaving a shade undefined.
Ramp RampOf(const Palette& c, const nlohmann::ordered_json& names) {
    if (!names.is_array() || names.size() != 4) throw std::runtime_error("a ramp is four colour names, light to dark");
    return {c[names[0]], c[names[1]], c[names[2]], c[names[3]]};
}

// What a kind of bird looks like; every frame of it shares these.
struct Kind {
    int w = 0, h = 0;
    float bodyRx = 0, bodyRy = 0, headR = 0, beak = 0, tail = 0, legs = 0, wingSpan = 0;
    Ramp plumage, wing, flight, head;
    // Zero in belly, cap, cheek, bib or streak means the kind lacks that marking, and its drawing
    // step is skipped.
    std::uint8_t belly = 0, cap = 0, cheek = 0, bib = 0, beakColor = 0, legColor = 0, eye = 0, streak = 0;
    bool thickBeak = false;

    // Keys read with at() are required and throw when missing; the markings, headRamp and
    // thickBeak may be left out.
    static Kind From(const nlohmann::ordered_json& k, const Palette& c) {
        Kind s;
        s.w = k.at("size")[0], s.h = k.at("size")[1];
        s.bodyRx = k.at("body")[0], s.bodyRy = k.at("body")[1];
        s.headR = k.at("head"), s.beak = k.at("beak"), s.tail = k.at("tail"), s.legs = k.at("legs");
        s.wingSpan = k.at("wingSpan");
        s.plumage = RampOf(c, k.at("plumage"));
        s.wing = RampOf(c, k.at("wing"));
        s.flight = RampOf(c, k.at("flight"));
        // Falls back to the body's ramp, so plumage has to be read before this.
        s.head = k.contains("headRamp") ? RampOf(c, k.at("headRamp")) : s.plumage;
        auto colour = [&](const char* key) -> std::uint8_t { return k.contains(key) ? c[k.at(key)] : std::uint8_t{0}; };
        s.belly = colour("belly"), s.cap = colour("cap"), s.cheek = colour("cheek"), s.bib = colour("bib");
        s.beakColor = c[k.at("beakColor")], s.legColor = c[k.at("legColor")], s.eye = c[k.at("eye")];
        s.streak = colour("streak");
        s.thickBeak = k.value("thickBeak", false);
        return s;
    }
};

// A wing spread from the shoulder, seen side on: `beat` -1 raised over the back, 0 swept back
// level with the body (foreshortened), 1 pressed down below the belly.
void SpreadWing(Image& img, const Kind& k, Vec2 shoulder, float beat, float span, const Ramp& ramp) {
    const float level = 1 - std::abs(beat);
    // y grows downwards. With a span of 10, beat 0 puts the tip 7 behind the shoulder and level
    // with it, beat 1 puts it 2.5 behind and 8.5 below, and beat -1 the same distance above.
    const Vec2 tip = shoulder + Vec2{-span * (0.25f + 0.45f * level), span * beat * 0.85f};
    const Vec2 mid = Lerp(shoulder, tip, 0.45f) + Vec2{0.5f, 0};
    // The inner half is twice as thick as the outer one; the minimum widths keep a small bird's
    // wing from thinning away.
    img.Limb(shoulder.x, shoulder.y, mid.x, mid.y, std::max(2.5f, k.bodyRy * 0.9f), ramp);
    img.Limb(mid.x, mid.y, tip.x, tip.y, std::max(1.5f, k.bodyRy * 0.45f), ramp);
}

Image Bird(const Palette& c, const Kind& k, const nlohmann::ordered_json& f) {
    Image img(k.w, k.h);
    // The centre of the bottom pixel row, where planted feet end.
    const float ground = static_cast<float>(k.h) - 0.5f;
    const float lift = f.value("lift", 0.0f), peck = f.value("peck", 0.0f), tailUp = f.value("tailUp", 0.0f);
    const std::string legs = f.value("legs", "stand");
    // The mere presence of "wing" selects flight, whatever its value; the legs are chosen
    // separately by "legs".
    const bool flying = f.contains("wing");
    // The body, tipped forward as the bird pecks.
    const float cx = static_cast<float>(k.w) / 2 - 0.5f;
    // Stacks leg length and half the body on the ground. With h 16, legs 3, bodyRy 3 and no lift,
    // the centre is at 9.5 and the belly ends at 12.5, three pixels above the ground.
    const float cy = ground - k.legs - k.bodyRy - lift;
    const float pitch = peck * 22.0f;
    const Vec2 centre{cx, cy};

    // The far wing first, a touch ahead of the near one and a beat behind it, in shadow.
    if (flying) SpreadWing(img, k, {cx + 1.0f, cy - k.bodyRy * 0.5f}, std::clamp(f.at("wing").get<float>() - 0.3f, -1.0f, 1.0f), k.wingSpan * 0.85f, k.wing);
    // The tail, behind the body: a short wedge up and back.
    const Vec2 rump = Rotate({cx - k.bodyRx * 0.7f, cy}, centre, pitch);
    const Vec2 tailTip = Rotate({cx - k.bodyRx - k.tail, cy - k.tail * 0.45f - tailUp}, centre, pitch);
    img.Limb(rump.x, rump.y, tailTip.x, tailTip.y, std::max(2.0f, k.bodyRy * 0.8f), k.wing);

    // The opposite angle to the pitch: bodyLocal turns an image point back into the untilted
    // body's frame, where the ellipse test is a plain division by the radii.
    const float rx = k.bodyRx, ry = k.bodyRy, cosP = std::cos(-pitch * DEG), sinP = std::sin(-pitch * DEG);
    auto bodyLocal = [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return Vec2{dx * cosP - dy * sinP, dx * sinP + dy * cosP};
    };
    img.FillShape(
        [&](float x, float y) {
            const Vec2 p = bodyLocal(x, y);
            const float nx = p.x / rx, ny = p.y / ry;
            // Roughly a distance to the edge: negative inside, zero on the rim. Radii of 6 and 4
            // give -4 at the centre.
            return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
        },
        cx, cy, std::max(rx, ry), k.plumage);
    // A pale breast and belly.
    if (k.belly)
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) {
                const Vec2 p = bodyLocal(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float nx = p.x / rx, ny = p.y / ry;
                // The limit of 0.85 is on the squared radius, so the patch stops at about 92% of
                // the way out and leaves a rim of plumage; the other two tests spare the back and
                // the rump.
                if (nx * nx + ny * ny < 0.85f && ny > -0.15f && nx > -0.7f) img.Set(x, y, k.belly);
            }

    // The head sits up front; pecking swings it forward and down to the ground.
    const Vec2 rest{cx + rx * 0.85f, cy - ry * 1.0f};
    // Measured from the ground and not from the body, so a full peck brings the head to the same
    // height whatever the lift.
    const Vec2 down{cx + rx + k.headR * 0.6f, ground - k.headR - 0.5f};
    const Vec2 hd = Lerp(rest, down, peck);
    const float hr = k.headR;
    img.Ellipse(hd.x, hd.y, hr, hr, k.head);
    for (int y = 0; y < k.h; ++y)
        for (int x = 0; x < k.w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - hd.x, dy = static_cast<float>(y) + 0.5f - hd.y;
            if (dx * dx + dy * dy > hr * hr) continue;
            // Cap and cheek share the boundary at a quarter radius above the centre. For a radius
            // of 4 the cap lies above -1 and the cheek runs from -1 to just short of 2.4, leaving
            // the nape in the head ramp.
            if (k.cap && dy < -hr * 0.25f) img.Set(x, y, k.cap);
            else if (k.cheek && dy >= -hr * 0.25f && dy < hr * 0.6f && dx > -hr * 0.6f) img.Set(x, y, k.cheek);
        }
    if (k.bib) {
        img.Set(static_cast<int>(hd.x + hr * 0.4f), static_cast<int>(hd.y + hr * 0.9f), k.bib);
        img.Set(static_cast<int>(hd.x + hr * 0.4f) - 1, static_cast<int>(hd.y + hr * 0.9f) + 1, k.bib);
        img.Set(static_cast<int>(hd.x - hr * 0.3f), static_cast<int>(hd.y + hr * 0.2f), k.bib);  // the cheek spot
    }

    // The folded wing over the flank, or the near wing mid-beat.
    if (flying) {
        // Painted after the body so that it passes in front, at full span and in the flight
        // colours, which sets it apart from the shorter far wing.
        SpreadWing(img, k, {cx, cy - ry * 0.3f}, f.at("wing"), k.wingSpan, k.flight);
    } else {
        const Vec2 wc = Rotate({cx - rx * 0.15f, cy - ry * 0.15f}, centre, pitch);
        const float wrx = rx * 0.7f, wry = ry * 0.6f;
        img.FillShape(
            [&](float x, float y) {
                // Undoes the pitch about the wing's own centre, giving offsets along its axes for
                // the same ellipse formula as the body.
                const Vec2 p = Rotate({x, y}, wc, -pitch) - wc;
                const float nx = p.x / wrx, ny = p.y / wry;
                return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(wrx, wry);
            },
            wc.x, wc.y, wrx, k.wing);
        if (k.streak)
            for (int i = 0; i < 2; ++i) {
                const Vec2 s = Rotate({wc.x - wrx * 0.3f + static_cast<float>(i) * 2, wc.y + 0.2f}, centre, 0);
                img.Set(static_cast<int>(s.x), static_cast<int>(s.y), k.streak);
            }
    }

    // Legs: both planted, one stepping, or tucked away in flight and mid-hop.
    const Vec2 hip = Rotate({cx, cy + ry * 0.8f}, centre, pitch);
    if (legs == "stand" || legs == "step") {
        // Standing feet are 2 pixels apart; a step moves each one 1.5 outwards, making it 5.
        const float reach = legs == "step" ? 1.5f : 0.0f;
        // The foot stays on the ground row even when the body is lifted, so a raised pose would
        // stretch the leg; "tuck" draws a short one from the hip instead.
        img.Line(hip.x - 1, hip.y, hip.x - 1 - reach, ground, k.legColor);
        img.Line(hip.x + 1, hip.y, hip.x + 1 + reach, ground, k.legColor);
    } else if (legs == "tuck") {
        img.Line(hip.x - 1, hip.y + 0.5f, hip.x - 2, hip.y + 1.5f, k.legColor);
    } else {
        throw std::runtime_error("legs must be \"stand\", \"step\" or \"tuck\", not \"" + legs + "\"");
    }

    // The beak points the way the head looks: ahead, or at the ground when pecking.
    const Vec2 look = Heading(90 + peck * 55);
    // Starts slightly inside the head's edge so that no gap shows between head and beak.
    const Vec2 b0 = hd + look * (hr - 0.3f);
    const Vec2 b1 = b0 + look * k.beak;
    img.Line(b0.x, b0.y, b1.x, b1.y, k.beakColor);
    // A second stroke one row lower, ending about a pixel sooner, so the beak still narrows to a
    // point.
    if (k.thickBeak) img.Line(b0.x, b0.y + 1, b1.x - look.x, b1.y + 1 - look.y * 0.5f, k.beakColor);
    // The eye, unless it blinks.
    if (!f.value("blink", false)) img.Set(static_cast<int>(hd.x + hr * 0.3f), static_cast<int>(hd.y - hr * 0.2f), k.eye);
    // Runs after the last part is painted, so the line follows the whole silhouette, beak and legs
    // included.
    img.Outline(c["outline"]);
    return img;
}

}  // namespace

void DrawBirds(const nlohmann::ordered_json& source, const Palette& palette, AtlasBuilder& atlas) {
    for (const auto& [name, kind] : source.items()) {
        const Kind k = Kind::From(kind, palette);
        // A kind must have all four clips, as at() throws on a missing one; an empty clip simply
        // adds no sprites.
        for (const char* clip : {"idle", "teeth", "walk", "fly"}) {
            int i = 0;
            // Numbering restarts at 0 for each clip, in source order. The pivot is the middle of
            // the bottom edge, so frames of one kind line up as they play.
            for (const auto& f : kind.at(clip)) atlas.Add(name + "_" + clip + "_" + std::to_string(i++), Bird(palette, k, f), k.w / 2, k.h);
        }
    }
}

}  // namespace artgen
