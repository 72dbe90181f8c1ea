// Overlap, ray and shape-cast queries. Shapes are compared without Box2D's polygon skin (the
// 0.01 rounding it keeps for the solver), so distances and overlaps match the colliders' outlines.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

bool ContactFilter2D::Accepts(int layer, bool isTrigger, Vector2 normal) const {
    if (isTrigger && !useTriggers) return false;
    if (useLayerMask && !((static_cast<unsigned>(layerMask) >> layer) & 1u)) return false;
    if (useNormalAngle) {
        float angle = std::atan2(normal.y, normal.x) * Mathf::Rad2Deg;
        if (angle < 0) angle += 360.0f;
        if (angle < minNormalAngle || angle > maxNormalAngle) return false;
    }
    return true;
}

}  // namespace engine

namespace engine::physics_detail {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

bool InMask(int mask, int layer) { return (static_cast<unsigned>(mask) >> layer) & 1u; }

// A chain (a level's tile outline) is one fixture of many edges, and a query's box meets a few of
// them: the rest are passed over by their own boxes before any distance is worked out. The margin
// is far wider than both a touch and the rounding of the boxes, so no edge that could be touched
// is ever passed over.
constexpr float EDGE_MARGIN = 0.05f;

b2AABB Widened(b2AABB box) {
    box.lowerBound -= b2Vec2(EDGE_MARGIN, EDGE_MARGIN);
    box.upperBound += b2Vec2(EDGE_MARGIN, EDGE_MARGIN);
    return box;
}

bool ChildMayReach(const b2Fixture& f, int child, const b2AABB& near) {
    if (f.GetShape()->GetChildCount() == 1) return true;
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
    return b2TestOverlap(box, near);
}

b2DistanceProxy Proxy(const b2Fixture& f, int child) {
    b2DistanceProxy p;
    p.Set(f.GetShape(), child);
    if (f.GetShape()->GetType() != b2Shape::e_circle) p.m_radius = 0;  // outline, not the solver's skin
    return p;
}

class FixtureCollector final : public b2QueryCallback {
public:
    std::vector<b2Fixture*>& found;
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : found(out) {}
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Chain children are reported once per child proxy; keep each fixture once, in first-seen order.
// In place: per-step probes run through here and must not allocate.
void Unique(std::vector<b2Fixture*>& fixtures) {
    auto kept = fixtures.begin();
    for (b2Fixture* f : fixtures)
        if (std::find(fixtures.begin(), kept, f) == kept) *kept++ = f;
    fixtures.erase(kept, fixtures.end());
}

// Loops (tile outlines, closed chains) go counter-clockwise round solid and clockwise round holes,
// so a positive winding number over a collider's loops means the point is inside its solid.
bool InsideLoops(const ColliderRecord& rec, b2Vec2 point) {
    int winding = 0;
    for (const b2Fixture* f : rec.fixtures) {
        if (f->GetShape()->GetType() != b2Shape::e_chain) continue;
        const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
        if (chain->m_count < 4 || !(chain->m_vertices[0] == chain->m_vertices[chain->m_count - 1])) continue;  // open chain
        const b2Vec2 p = b2MulT(f->GetBody()->GetTransform(), point);
        for (int i = 0; i + 1 < chain->m_count; ++i) {
            const b2Vec2 a = chain->m_vertices[i], b = chain->m_vertices[i + 1];
            const float side = b2Cross(b - a, p - a);
            if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
            else if (a.y > p.y && b.y <= p.y && side < 0) --winding;
        }
    }
    return winding > 0;
}

struct SweepHit {
    float distance;
    Vector2 normal;
    Vector2 point;
};

// Conservative advancement: the distance between two convex shapes under a straight translation
// is convex in the travel, so stepping by distance / closing speed never overshoots the contact.
bool Sweep(const b2DistanceProxy& a, b2Transform xfA, const b2DistanceProxy& b, const b2Transform& xfB, Vector2 dir,
           float maxDistance, SweepHit& hit) {
    constexpr float TOUCH = 1e-4f;
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformB = xfB;
    in.useRadii = true;
    const b2Vec2 start = xfA.p;
    float t = 0;
    Vector2 normal = -dir;
    for (int iteration = 0; iteration < 40; ++iteration) {
        in.transformA = xfA;
        in.transformA.p = start + t * ToB2(dir);
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const Vector2 gap = FromB2(out.pointA) - FromB2(out.pointB);
        if (out.distance < TOUCH) {
            if (iteration == 0 && gap.magnitude() > 1e-6f) {
                // Already touching: only a move into the surface is stopped, not one along or away from it.
                normal = gap.normalized();
                if (-Vector2::Dot(dir, normal) <= 1e-3f) return false;
            }
            hit = {t, normal, FromB2(out.pointB)};
            return true;
        }
        normal = gap.normalized();
        const float closing = -Vector2::Dot(dir, normal);
        if (closing <= 1e-6f) return false;  // moving apart or alongside: never meets
        t += out.distance / closing;
        if (t > maxDistance) return false;
    }
    return false;
}

}  // namespace

void PhysicsWorld::OverlapCircle(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& result) {
    Sync();
    result.clear();
    if (radius < 0) return;
    std::vector<b2Fixture*>& found = queryScratch;
    found.clear();
    FixtureCollector collect(found);
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{radius, radius});
    box.upperBound = ToB2(point + Vector2{radius, radius});
    world.QueryAABB(&collect, box);
    Unique(found);

    b2CircleShape circle;
    circle.m_radius = radius;
    b2DistanceInput in;
    in.proxyA.Set(&circle, 0);
    in.transformA.Set(ToB2(point), 0);
    in.useRadii = true;
    const b2AABB near = Widened(box);
    for (b2Fixture* f : found) {
        ColliderRecord* rec = RecordOf(f);
        Collider2D* c = rec->collider.get();
        if (!c || rec->removed || !InMask(layerMask, rec->layer)) continue;
        if (std::find(result.begin(), result.end(), c) != result.end()) continue;
        in.transformB = f->GetBody()->GetTransform();
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            if (!ChildMayReach(*f, child, near)) continue;
            in.proxyB = Proxy(*f, child);
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance < 1e-6f) {
                result.push_back(c);
                break;
            }
        }
    }
    // A point deep inside a loop touches none of its edges' boxes, so loops are looked at directly.
    for (const auto& rec : colliders) {
        Collider2D* c = rec->collider.get();
        if (!rec->hasLoops || !c || rec->removed || !InMask(layerMask, rec->layer) || rec->fixtures.empty()) continue;
        if (!rec->fixtures.front()->GetBody()->IsEnabled()) continue;
        if (std::find(result.begin(), result.end(), c) != result.end()) continue;
        if (InsideLoops(*rec, ToB2(point))) result.push_back(c);
    }
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    Sync();
    RaycastHit2D best;
    const Vector2 dir = direction.normalized();
    if (dir == Vector2{} || !(distance > 0)) return best;
    const float length = std::min(distance, 1.0e5f);

    struct Callback final : b2RayCastCallback {
        int mask = ALL_LAYERS;
        RaycastHit2D hit;
        float length = 0;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            ColliderRecord* rec = RecordOf(f);
            if (!rec->collider || rec->removed || !InMask(mask, rec->layer)) return -1;  // look past it
            hit = {FromB2(point), FromB2(normal), fraction * length, fraction, rec->collider.get()};
            return fraction;  // only nearer hits from now on
        }
    } cb;
    cb.mask = layerMask;
    cb.length = length;
    world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    best = cb.hit;
    if (best.collider && std::isfinite(distance)) best.fraction = best.distance / distance;
    return best;
}

int PhysicsWorld::CastColliders(std::span<ColliderRecord* const> casters, const BodyRecord* ownBody, Vector2 direction,
                                const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance) {
    const Vector2 dir = direction.normalized();
    if (dir == Vector2{} || results.empty() || distance < 0) return 0;
    const float reach = std::min(distance, 1.0e4f);
    std::vector<RaycastHit2D>& hits = castHits;
    hits.clear();
    std::vector<b2Fixture*>& found = castScratch;
    FixtureCollector collect(found);

    for (ColliderRecord* caster : casters) {
        for (b2Fixture* f : caster->fixtures) {
            const b2Body* body = f->GetBody();
            if (!body->IsEnabled()) continue;
            const b2Transform& xfA = body->GetTransform();
            for (int childA = 0; childA < f->GetShape()->GetChildCount(); ++childA) {
                b2AABB from;
                f->GetShape()->ComputeAABB(&from, xfA, childA);
                b2AABB to = from;
                to.lowerBound += reach * ToB2(dir);
                to.upperBound += reach * ToB2(dir);
                b2AABB swept;
                swept.Combine(from, to);
                found.clear();
                world.QueryAABB(&collect, swept);
                Unique(found);
                const b2DistanceProxy proxyA = Proxy(*f, childA);
                const b2AABB near = Widened(swept);
                for (b2Fixture* g : found) {
                    if (g->GetBody() == body || (ownBody && g->GetBody() == ownBody->body)) continue;
                    ColliderRecord* target = RecordOf(g);
                    if (!target->collider || target->removed) continue;
                    for (int childB = 0; childB < g->GetShape()->GetChildCount(); ++childB) {
                        if (!ChildMayReach(*g, childB, near)) continue;
                        SweepHit h;
                        if (!Sweep(proxyA, xfA, Proxy(*g, childB), g->GetBody()->GetTransform(), dir, reach, h)) continue;
                        if (g->GetShape()->GetType() == b2Shape::e_chain) {
                            // One-sided: a chain stops only what comes from its solid side's outside.
                            b2EdgeShape edge;
                            static_cast<const b2ChainShape*>(g->GetShape())->GetChildEdge(&edge, childB);
                            const b2Vec2 e = b2Mul(g->GetBody()->GetTransform().q, edge.m_vertex2 - edge.m_vertex1);
                            if (Vector2::Dot(h.normal, {e.y, -e.x}) < 0) continue;
                        }
                        if (!filter.Accepts(target->layer, g->IsSensor(), h.normal)) continue;
                        const float fraction = std::isfinite(distance) && distance > 0 ? h.distance / distance : 0;
                        hits.push_back({h.point, h.normal, h.distance, fraction, target->collider.get()});
                    }
                }
            }
        }
    }
    // Nearest first, ties in the order found. An insertion sort: a cast meets few shapes, and
    // std::stable_sort would allocate its scratch on every call.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

int PhysicsWorld::CastBody(const BodyRecord& body, Vector2 direction, const ContactFilter2D& filter,
                           std::span<RaycastHit2D> results, float distance) {
    CollidersOf(body, castersScratch);
    return CastColliders(castersScratch, &body, direction, filter, results, distance);
}

}  // namespace engine::physics_detail
