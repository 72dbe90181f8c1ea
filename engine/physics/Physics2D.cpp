/*
 * Fronts the physics world for the rest of the engine: settings, layer filtering, queries and the
 * frame hooks are passed on to the one PhysicsWorld it owns. Components reach it through Of.
 * Around the fixed steps the hooks switch poses: true ones before stepping, blended ones after the
 * routines.
 */
#include "engine/physics/Physics2D.h"

#include <stdexcept>

#include "engine/runtime/Engine.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Physics2D::Physics2D(Engine& engine) : world_(std::make_unique<physics_detail::PhysicsWorld>(engine)) {}

// Defaulted here, where PhysicsWorld.h is included, because unique_ptr needs the complete type to
// delete it.
Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Of(const Component& component) {
    Physics2D* physics = component.engine().GetModule<Physics2D>();
    if (!physics) throw std::logic_error("physics: this engine has no Physics2D module");
    return *physics;
}

Vector2 Physics2D::gravity() const {
    b2Vec2 g = world_->world.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) { world_->world.SetGravity({gravity.x, gravity.y}); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Each mask has 32 bits, and shifting by a negative number or by 32 or more would be
    // undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        world_->engine.log.Warning("physics: IgnoreLayerCollision with a layer outside 0..31");
        return;
    }
    // Both directions are written to keep the masks symmetric: ignoring 3 and 5 clears bit 5 of
    // mask 3 and bit 3 of mask 5.
    auto set = [&](int from, int to) {
        if (ignore) world_->layerMasks[static_cast<size_t>(from)] &= ~(1u << to);
        else world_->layerMasks[static_cast<size_t>(from)] |= 1u << to;
    };
    set(a, b);
    set(b, a);
    world_->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // Reading one direction is enough, since IgnoreLayerCollision writes both.
    return !((world_->layerMasks[static_cast<size_t>(a)] >> b) & 1u);
}

int Physics2D::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer > 31) return 0;
    // With bit 31 set the result is negative, and a mask of all layers comes back as -1; test its
    // bits, not its sign.
    return static_cast<int>(world_->layerMasks[static_cast<size_t>(layer)]);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> result;
    world_->OverlapCircle(point, radius, layerMask, result);
    return result;
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    world_->OverlapCircle(point, radius, layerMask, results);
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return world_->Raycast(origin, direction, distance, layerMask);
}

void Physics2D::SyncTransforms() { world_->Sync(); }

void Physics2D::BeginFixedSteps() { world_->ShowTruePoses(); }

// The fixed step fraction sets the blend, so BeginFixedSteps must restore the true poses before
// the next steps.
void Physics2D::AfterRoutines() { world_->ShowBlendedPoses(world_->engine.time.fixedStepFraction()); }

void Physics2D::SceneUnloading(Scene& /*scene*/) { world_->Clear(); }

void Physics2D::FixedStep() {
    world_->Step(world_->engine.time.fixedDeltaTime, velocityIterations, positionIterations);
}

}  // namespace engine
