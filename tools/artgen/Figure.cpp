#include "tools/artgen/Figure.h"

#include <algorithm>

namespace artgen {

Vec2 Joint(Vec2 root, Vec2 target, float upper, float lower, bool forward) {
    Vec2 d = target - root;
    float dist = d.Length();
    if (dist < 1e-4f) return root + Vec2{forward ? upper : -upper, 0};
    const Vec2 dir = d * (1.0f / dist);
    dist = std::clamp(dist, std::abs(upper - lower) + 0.01f, upper + lower - 0.01f);
    const float a = (upper * upper - lower * lower + dist * dist) / (2 * dist);
    const float h = std::sqrt(std::max(0.0f, upper * upper - a * a));
    const Vec2 mid = root + dir * a;
    const Vec2 perp{-dir.y, dir.x};
    const Vec2 one = mid + perp * h, other = mid - perp * h;
    return (one.x > other.x) == forward ? one : other;
}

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
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
                const Vec2 ab = b - a, ap = Vec2{x, y} - a;
                const float len2 = ab.x * ab.x + ab.y * ab.y;
                const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
                best = std::min(best, (ap - ab * t).Length());
            }
            return in ? -best : best;
        },
        centre.x, centre.y, radius * 0.7f, ramp);
}

}  // namespace artgen
