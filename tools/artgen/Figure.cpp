/*
 * Turns a handful of pose numbers into the joints of a two-legged figure and paints shapes through
 * that pose. ReadBodyField fills a BodyPose from JSON, and PoseBody works out joint positions that
 * still lack the tilt and shift. PosedCanvas adds those, and the scale, to each point as it draws.
 * Reach has to run on a hand or foot before Joint solves the elbow or knee, because Joint does not
 * move the end itself.
 */
#include "tools/artgen/Figure.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace artgen {

// Intersects two circles, radius `upper` about the root and `lower` about the target: `a` is how
// far along the line the joint lies, `h` how far to its side. Bones of 4 and 4.5 at distance 6
// give a of about 2.65 and h of about 3.
Vec2 Joint(Vec2 root, Vec2 target, float upper, float lower, bool forward) {
    Vec2 d = target - root;
    float dist = d.Length();
    // Coinciding ends have no direction, and the division below would blow up, so the joint goes
    // level with the root.
    if (dist < 1e-4f) return root + Vec2{forward ? upper : -upper, 0};
    const Vec2 dir = d * (1.0f / dist);
    // Keeps the triangle solvable: bones of 4 and 4.5 allow distances from 0.51 to 8.49.
    dist = std::clamp(dist, std::abs(upper - lower) + 0.01f, upper + lower - 0.01f);
    const float a = (upper * upper - lower * lower + dist * dist) / (2 * dist);
    const float h = std::sqrt(std::max(0.0f, upper * upper - a * a));
    const Vec2 mid = root + dir * a;
    const Vec2 perp{-dir.y, dir.x};
    const Vec2 one = mid + perp * h, other = mid - perp * h;
    return (one.x > other.x) == forward ? one : other;
}

// Stops 0.05 short of full length: a limb of 8.5 reaches 8.45 at most, inside the 8.49 Joint
// allows, so it keeps a slight bend.
Vec2 Reach(Vec2 root, Vec2 target, float length) {
    const Vec2 d = target - root;
    const float dist = d.Length();
    return dist <= length - 0.05f ? target : root + d * ((length - 0.05f) / dist);
}

// Hands FillShape a signed distance: the gap to the nearest edge, negative inside the polygon.
// Without points it stays at 1e9, outside everywhere.
void FillPolygon(Image& image, const std::vector<Vec2>& points, const Ramp& ramp) {
    Vec2 centre;
    float radius = 0;
    for (Vec2 p : points) centre = centre + p * (1.0f / static_cast<float>(points.size()));
    for (Vec2 p : points) radius = std::max(radius, (p - centre).Length());
    image.FillShape(
        [&](float x, float y) {
            bool in = false;
            float best = 1e9f;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                // An edge crossed to the right of the point flips `in`. Testing both ends with the
                // same strict comparison counts a shared corner once and skips level edges, which
                // would divide by zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
                const Vec2 ab = b - a, ap = Vec2{x, y} - a;
                const float len2 = ab.x * ab.x + ab.y * ab.y;
                // The clamp keeps the nearest point on the edge itself; two equal corners give
                // len2 0 and fall back to the corner.
                const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
                best = std::min(best, (ap - ab * t).Length());
            }
            return in ? -best : best;
        },
        centre.x, centre.y, radius * 0.7f, ramp);
}

Vec2 ReadVec(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

float ReadNumber(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_number()) throw std::runtime_error(where + ": expected a number");
    return j.get<float>();
}

bool ReadBodyField(BodyPose& p, const std::string& key, const nlohmann::ordered_json& value, const std::string& where) {
    if (key == "hip") p.hip = ReadVec(value, where);
    else if (key == "lean") p.lean = ReadNumber(value, where);
    else if (key == "tilt") p.tilt = ReadNumber(value, where);
    else if (key == "footF") p.footF = ReadVec(value, where);
    else if (key == "footB") p.footB = ReadVec(value, where);
    else if (key == "handF") p.handF = ReadVec(value, where);
    else if (key == "handB") p.handB = ReadVec(value, where);
    else if (key == "shift") p.shift = ReadVec(value, where);
    else return false;
    return true;
}

Body PoseBody(const BodyPose& p, Vec2 stand, float ground) {
    Body b;
    b.hip = stand + Vec2{0, -12.5f} + p.hip;
    b.up = Heading(p.lean);
    // A quarter turn clockwise from `up`: at lean 0, up is (0, -1) and fwd is (1, 0).
    b.fwd = {-b.up.y, b.up.x};
    b.neck = b.hip + b.up * 9.0f;
    b.head = b.hip + b.up * 13.6f + b.fwd * 0.5f;
    b.shoulderF = b.hip + b.up * 7.5f + b.fwd * 0.5f;
    b.shoulderB = b.hip + b.up * 7.5f - b.fwd * 1.5f;
    b.handB = Reach(b.shoulderB, b.shoulderB + p.handB, 8.5f);
    b.elbowB = Joint(b.shoulderB, b.handB, 4, 4.5f, false);
    b.handF = Reach(b.shoulderF, b.shoulderF + p.handF, 8.5f);
    b.elbowF = Joint(b.shoulderF, b.handF, 4, 4.5f, false);
    b.hipB = b.hip - b.fwd * 1.5f;
    // Foot x counts from the hips but its height from the ground, so dropping the hips bends the
    // knee and leaves a foot within reach at its height.
    b.footB = Reach(b.hipB, {b.hip.x + p.footB.x, ground - p.footB.y}, 11.5f);
    b.kneeB = Joint(b.hipB, b.footB, 5.5f, 6, true);
    b.hipF = b.hip + b.fwd * 1.5f;
    b.footF = Reach(b.hipF, {b.hip.x + p.footF.x, ground - p.footF.y}, 11.5f);
    b.kneeF = Joint(b.hipF, b.footF, 5.5f, 6, true);
    return b;
}

void PosedCanvas::Limb(Vec2 a, Vec2 b, float thickness, const Ramp& ramp) const {
    const Vec2 ta = (*this)(a), tb = (*this)(b);
    image.Limb(ta.x, ta.y, tb.x, tb.y, thickness * scale, ramp);
}

void PosedCanvas::Ball(Vec2 centre, float radius, const Ramp& ramp) const {
    const Vec2 t = (*this)(centre);
    image.Ellipse(t.x, t.y, radius * scale, radius * scale, ramp);
}

// Only the centre is tilted; rx stays horizontal at any angle.
void PosedCanvas::Oval(Vec2 centre, float rx, float ry, const Ramp& ramp) const {
    const Vec2 t = (*this)(centre);
    image.Ellipse(t.x, t.y, rx * scale, ry * scale, ramp);
}

void PosedCanvas::Poly(std::vector<Vec2> points, const Ramp& ramp) const {
    for (Vec2& v : points) v = (*this)(v);
    FillPolygon(image, points, ramp);
}

void PosedCanvas::Line(Vec2 a, Vec2 b, std::uint8_t color) const {
    const Vec2 ta = (*this)(a), tb = (*this)(b);
    image.Line(ta.x, ta.y, tb.x, tb.y, color);
}

void PosedCanvas::Dot(Vec2 p, std::uint8_t color) const {
    // A dot grows into a square block as the figure grows.
    const int n = std::max(1, static_cast<int>(std::lround(scale)));
    // Moves the corner back by half the block so it stays centred: at scale 3 the block spans one
    // pixel either side of the point.
    const Vec2 t = (*this)(p) - Vec2{0.5f, 0.5f} * static_cast<float>(n - 1);
    for (int dy = 0; dy < n; ++dy)
        for (int dx = 0; dx < n; ++dx)
            image.Set(static_cast<int>(std::floor(t.x)) + dx, static_cast<int>(std::floor(t.y)) + dy, color);
}

}  // namespace artgen
