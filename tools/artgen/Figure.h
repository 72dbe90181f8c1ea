// The jointed figure our characters are drawn with: points, rotation, two-bone limbs and a polygon
// shape, the humanoid rig (a pose of hips, lean, hands and feet turned into joints), and a canvas
// that draws through a pose's tilt and shift, so a pose is a handful of numbers at any angle.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/artgen/Image.h"

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::hypot(x, y); }
};

constexpr float DEG = 3.14159265f / 180.0f;

/// The unit direction `degrees` clockwise from straight up (y points down, as in images).
inline Vec2 Heading(float degrees) { return {std::sin(degrees * DEG), -std::cos(degrees * DEG)}; }

/// `p` turned `degrees` clockwise about `centre`.
inline Vec2 Rotate(Vec2 p, Vec2 centre, float degrees) {
    const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    const Vec2 d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

/// The middle joint of a two-bone limb from `root` reaching for `target`; `forward` picks the
/// solution further along +x (knees), otherwise the one further back (elbows).
Vec2 Joint(Vec2 root, Vec2 target, float upper, float lower, bool forward);

/// A limb cannot stretch: a target out of reach is pulled in along the same line.
Vec2 Reach(Vec2 root, Vec2 target, float length);

/// Fills a convex or concave polygon, shaded like every other shape.
void FillPolygon(Image& image, const std::vector<Vec2>& points, const Ramp& ramp);

/// Reads "[x, y]" or a number of a figure's source; throws naming `where`.
Vec2 ReadVec(const nlohmann::ordered_json& j, const std::string& where);
float ReadNumber(const nlohmann::ordered_json& j, const std::string& where);

/// One frame of the humanoid rig, facing right. Distances in pixels, angles in degrees.
struct BodyPose {
    Vec2 hip{0, 0};    // offset of the hips from where they stand at rest
    float lean = 0;    // torso leaning forward
    float tilt = 0;    // the whole figure turned forward about its feet (falling)
    Vec2 footF{2, 0};  // front foot: x from the hips, height above the ground
    Vec2 footB{-2, 0};
    Vec2 handF{4, 6};  // front hand, from the shoulder
    Vec2 handB{-1, 7};
    Vec2 shift{0, 0};  // moves the finished figure (a fallen body has to stay in the frame)
};

/// Takes `value` into `pose` when `key` names one of the rig's fields; false for any other key,
/// which is then the figure's own.
bool ReadBodyField(BodyPose& pose, const std::string& key, const nlohmann::ordered_json& value, const std::string& where);

/// Where the rig's joints land for a pose (before its tilt and shift). `up` runs along the torso,
/// `fwd` across it towards the facing side.
struct Body {
    Vec2 hip, up, fwd, neck, head, shoulderF, shoulderB;
    Vec2 handF, elbowF, handB, elbowB;
    Vec2 hipF, kneeF, footF, hipB, kneeB, footB;
};

/// Poses the rig standing at `stand` (x of the feet) with foot centres on `ground`.
Body PoseBody(const BodyPose& pose, Vec2 stand, float ground);

/// Draws on an image through a pose's tilt about the feet and then its shift; a `scale` above 1
/// then grows the figure about the feet, thicknesses and dots with it (outlines stay one pixel).
class PosedCanvas {
public:
    PosedCanvas(Image& image, Vec2 feet, float tilt, Vec2 shift, float scale = 1)
        : image(image), feet(feet), tilt(tilt), shift(shift), scale(scale) {}

    Vec2 operator()(Vec2 v) const {
        const Vec2 posed = Rotate(v, feet, tilt) + shift;
        return scale == 1 ? posed : feet + (posed - feet) * scale;
    }
    void Limb(Vec2 a, Vec2 b, float thickness, const Ramp& ramp) const;
    void Ball(Vec2 centre, float radius, const Ramp& ramp) const;
    void Oval(Vec2 centre, float rx, float ry, const Ramp& ramp) const;
    void Poly(std::vector<Vec2> points, const Ramp& ramp) const;
    void Line(Vec2 a, Vec2 b, std::uint8_t color) const;
    void Dot(Vec2 p, std::uint8_t color) const;

    Image& image;

private:
    Vec2 feet;
    float tilt;
    Vec2 shift;
    float scale;
};

}  // namespace artgen
