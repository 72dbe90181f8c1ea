// Physics2D: the engine module that owns the 2D physics world (Box2D underneath, never visible
// here). Once per fixed step it reads transforms that code moved, steps the world, moves the
// transforms of the bodies, tells both objects of every trigger and collision that began, went on
// or ended in the step, and then applies the creations and removals raised meanwhile. It also
// answers queries (overlaps, rays, casts) and holds the 32x32 layer collision matrix.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Engine;
class Component;
namespace physics_detail {
class PhysicsWorld;
}

class Physics2D : public EngineModule {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    ProfilePhase profilePhase() const override { return ProfilePhase::PHYSICS; }

    /// The physics module of the engine that `component` runs in.
    static Physics2D& Of(const Component& component);

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// Stops (or, with false, restores) contacts between colliders on layers a and b; live contacts follow at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers that colliders on `layer` collide with, as a mask.
    int GetLayerCollisionMask(int layer) const;

    /// Every collider (triggers included) on `layerMask` that overlaps the circle; each collider once.
    /// The pointers are valid for the current call only.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = ALL_LAYERS);
    /// The same into a buffer the caller keeps: `results` is emptied and filled, and keeps its
    /// capacity, so a probe that runs every step allocates nothing once the buffer has grown. Returns the count.
    int OverlapCircle(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask = ALL_LAYERS);
    /// The first collider (triggers included) on `layerMask` that the ray meets within `distance`; empty hit when none.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
                         int layerMask = ALL_LAYERS);

    /// Reads the transforms that code moved into the world now, instead of at the next step.
    void SyncTransforms();

    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    void BeginFixedSteps() override;
    void FixedStep() override;
    void AfterRoutines() override;
    /// Every body, collider and contact of the scene goes; the layer matrix and gravity stay.
    void SceneUnloading(Scene& scene) override;

    physics_detail::PhysicsWorld& world() const { return *world_; }

private:
    std::unique_ptr<physics_detail::PhysicsWorld> world_;
};

}  // namespace engine
