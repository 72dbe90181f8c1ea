/*
 * Carries collider outlines into a body's frame and creates Box2D fixtures from them. ShapeToBody
 * works out the affine map, and CreateFixtures applies it to the shape's points before any test,
 * so welding, winding and area are judged at the size Box2D will see. Polygons that are concave or
 * have too many corners go through Triangulate and become several fixtures. New fixtures are
 * appended to the caller's list and belong to the body; Box2D must not be locked when they are
 * created.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::physics_detail {

namespace {

float ZAngle(Quaternion q) { return 2.0f * std::atan2(q.z, q.w); }

// Scales first, then rotates, then translates; (a, b) and (c, d) are the images of the x and y
// axes.
Affine2 LocalMatrix(const Transform& t) {
    const float angle = ZAngle(t.localRotation);
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float sx = t.localScale.x, sy = t.localScale.y;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise points, negative for clockwise.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

// Expects counter-clockwise points. Collinear corners give a cross product of 0 and still pass.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

// Box2D asserts on points closer than its linear slop; drop them first.
std::vector<Vector2> Welded(const std::vector<Vector2>& in, bool closed) {
    std::vector<Vector2> out;
    const float minSq = 4.0f * b2_linearSlop * b2_linearSlop;
    for (Vector2 p : in)
        if (out.empty() || (p - out.back()).sqrMagnitude() > minSq) out.push_back(p);
    // The last point also neighbours the first here, so an outline that repeats its start point at
    // the end loses the repeat.
    if (closed)
        while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= minSq) out.pop_back();
    return out;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

void AddPolygon(b2Body& body, b2FixtureDef def, const std::vector<Vector2>& pts, std::vector<b2Fixture*>& out) {
    std::vector<b2Vec2> v;
    for (Vector2 p : pts) v.push_back(ToB2(p));
    b2PolygonShape poly;
    poly.Set(v.data(), static_cast<int32>(v.size()));
    def.shape = &poly;
    // CreateFixture clones the shape, so a local one may go out of scope afterwards.
    out.push_back(body.CreateFixture(&def));
}

}  // namespace

Affine2 ShapeToBody(const Transform& collider, const Transform* body) {
    Affine2 m;
    const Transform* t = &collider;
    for (; t && t != body; t = t->parent()) {
        // Without a body the map stays identity apart from scale: the collider's own position and
        // rotation are left to the caller.
        if (!body) break;
        m = LocalMatrix(*t) * m;
    }
    // The body's frame carries no scale: the scale of the body object (or the collider's own,
    // when it has no body) applies to the shapes.
    const Vector3 s = (body ? *body : collider).lossyScale();
    Affine2 scale{s.x, 0, 0, s.y, 0, 0};
    // Scaling comes last, so it stretches offsets too: a child at (2, 0) under a body scaled by 3
    // lands at (6, 0).
    return scale * m;
}

std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<std::array<Vector2, 3>> out;
    std::vector<Vector2> p = polygon;
    size_t guard = 0;
    while (p.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner: not an ear
            bool inside = false;
            for (size_t j = 0; j < p.size() && !inside; ++j) {
                Vector2 q = p[j];
                if (q == a || q == b || q == c) continue;
                // Points on the border count as inside. In the L (0,0) (2,0) (2,1) (1,1) (1,2)
                // (0,2), the corner at (0,0) is no ear because (1,1) lies on its cut line.
                inside = Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0;
            }
            if (inside) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; keep what we have
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

void CreateFixtures(b2Body& body, const b2FixtureDef& def, const ColliderShape& shape, const Affine2& m,
                    std::vector<b2Fixture*>& out, const std::function<void(const std::string&)>& warn) {
    std::vector<Vector2> pts;
    pts.reserve(shape.points.size());
    for (Vector2 p : shape.points) pts.push_back(m * p);
    // A negative determinant means the map flips winding, as a scale of (-1, 1) does.
    const bool mirrored = m.Determinant() < 0;
    b2FixtureDef fd = def;

    switch (shape.kind) {
    case ColliderShape::Kind::CIRCLE: {
        if (pts.empty() || shape.radius <= 0) return warn("a circle needs a positive radius");
        // A Box2D circle cannot become an ellipse, so the longer axis wins: radius 0.5 under scale
        // (2, 3) becomes 1.5.
        const float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        b2CircleShape circle;
        circle.m_p = ToB2(pts[0]);
        circle.m_radius = shape.radius * scale;
        fd.shape = &circle;
        out.push_back(body.CreateFixture(&fd));
        return;
    }
    case ColliderShape::Kind::POLYGON: {
        pts = Welded(pts, true);
        // Clockwise input and mirrored maps both end up counter-clockwise, which IsConvex and
        // Triangulate rely on.
        if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
        const float minArea = b2_linearSlop * b2_linearSlop;
        if (pts.size() < 3 || SignedArea(pts) <= minArea) return warn("a polygon needs three or more distinct points around an area");
        if (pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) return AddPolygon(body, fd, pts, out);
        for (const auto& tri : Triangulate(pts)) {
            std::vector<Vector2> t(tri.begin(), tri.end());
            // Clipping can leave slivers that Box2D would reject as degenerate, so they are
            // dropped without a warning.
            if (SignedArea(t) > minArea) AddPolygon(body, fd, t, out);
        }
        return;
    }
    case ColliderShape::Kind::EDGES: {
        pts = Welded(pts, false);
        if (pts.size() < 2) return warn("an edge collider needs two or more distinct points");
        // One two-sided fixture per segment, so n points give n - 1; the ends are not joined.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(ToB2(pts[i]), ToB2(pts[i + 1]));
            fd.shape = &edge;
            out.push_back(body.CreateFixture(&fd));
        }
        return;
    }
    case ColliderShape::Kind::CHAIN:
    case ColliderShape::Kind::LOOP: {
        const bool loop = shape.kind == ColliderShape::Kind::LOOP;
        pts = Welded(pts, loop);
        // A mirror flips the travel direction, and with it the solid side; undo that.
        if (mirrored) std::reverse(pts.begin(), pts.end());
        if (pts.size() < (loop ? 3u : 2u)) return warn(loop ? "a chain loop needs three or more distinct points" : "a chain needs two or more distinct points");
        std::vector<b2Vec2> v;
        for (Vector2 p : pts) v.push_back(ToB2(p));
        b2ChainShape chain;
        if (loop) {
            chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
        } else {
            // Ghost vertices continue the end segments straight on, so the ends do not catch either.
            b2Vec2 prev = v[0] + (v[0] - v[1]);
            // For points (0,0) and (1,0), the ghosts are (-1,0) and (2,0). The size check above
            // guarantees the two points read here.
            b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
        }
        fd.shape = &chain;
        out.push_back(body.CreateFixture(&fd));
        return;
    }
    }
}

}  // namespace engine::physics_detail
