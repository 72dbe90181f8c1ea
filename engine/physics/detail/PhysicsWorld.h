// Private to engine/physics (nothing outside it includes this): the Box2D world and the records
// that tie components to Box2D bodies and fixtures. Components change only engine-side state; the
// world reconciles Box2D with it at safe points (before and after each step, and before queries),
// never while Box2D is locked, so creations, removals and re-parenting raised inside a step or a
// callback wait for its end.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/ChainMemo.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Engine;
class Behaviour;
}  // namespace engine

namespace engine::physics_detail {

/// Position and angle (radians) of a body in the world.
struct Pose {
    Vector2 position;
    float angle = 0;
    bool operator==(const Pose&) const = default;
};

/// A transform's world pose as last worked out, with the chain it came from.
struct PoseMemo {
    ChainMemo chain;
    Pose pose;
};

struct BodyRecord {
    Ref<Rigidbody2D> rigidbody;
    b2Body* body = nullptr;
    bool removed = false;
    bool massDirty = false;
    Pose lastPose;  // what the body and the transform agreed on last
    PoseMemo transformPose;  // the transform's pose, looked at on every reconcile
    // Interpolated bodies: the poses before and after the last step, and whether the transform
    // shows a blend of them (rather than the body's own pose) until the next fixed steps.
    Pose stepFrom, stepTo;
    bool interpolating = false;
    bool blended = false;
    bool moving = false;  // MovePosition pending for the next step
    Vector2 moveTarget;
    b2Vec2 velocityBeforeMove;
};

struct ColliderRecord {
    std::uint32_t id = 0;
    Ref<Collider2D> collider;
    bool removed = false;
    bool built = false;
    BodyRecord* attached = nullptr;  // null: on its own static body
    // The body FindBody gave, kept while no object, component or body has changed since.
    BodyRecord* foundBody = nullptr;
    std::uint64_t foundInStructure = 0, foundAmongBodies = 0;
    b2Body* ownBody = nullptr;
    Pose ownPose;
    std::vector<b2Fixture*> fixtures;
    std::size_t signature = 0;
    // The signature as last worked out, and what it came from: the shape key, the body and the
    // chain of transforms that place the shapes on it.
    std::size_t placedSignature = 0, placedShapeKey = 0;
    const BodyRecord* placedOn = nullptr;
    ChainMemo placement;
    PoseMemo transformPose;  // the collider's own pose, for colliders on a static body of their own
    int layer = 0;
    bool isTrigger = false;
    bool hasLoops = false;  // closed chains: queries treat their inside as solid
    Ref<PlatformEffector2D> effector;
    std::size_t effectorState = 0;  // arc and switches last seen, to wake resting bodies when they change
};

/// A pair of colliders that touched in the last step (trigger overlap or held solid contact).
struct TouchingPair {
    std::uint64_t key = 0;
    bool trigger = false;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;
    std::uint32_t idA = 0, idB = 0;
    b2Contact* contact = nullptr;  // valid only while scanning the step that found it
};

/// A callback to make once the step's contacts are all read.
struct ContactEvent {
    enum class Phase { ENTER, STAY, EXIT } phase = Phase::ENTER;
    TouchingPair pair;
    Collision2D forA, forB;  // solid pairs only
};

class PhysicsWorld final : public b2ContactFilter, public b2ContactListener {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Engine& engine;
    b2World world;
    std::array<std::uint32_t, 32> layerMasks;  // layerMasks[a] bit b: a collides with b

    // Registration, called by the components; takes effect at the next reconciliation.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void EffectorsChanged() { effectorsDirty = true; }
    /// Lets go of every body, collider and contact (their scene is being torn down); the layer
    /// matrix and gravity stay.
    void Clear();

    /// Brings Box2D in line with the components (creations, removals, attachment, shapes, poses).
    void Sync();
    /// Makes sure `rb` has its Box2D body now (when the world is not locked).
    b2Body* EnsureBody(const Rigidbody2D& rb);
    void Step(float dt, int velocityIterations, int positionIterations);
    /// Puts interpolated bodies' transforms back on their true pose (before the fixed steps) ...
    void ShowTruePoses();
    /// ... and between their last two steps, `fraction` of the way (before the frame is drawn).
    void ShowBlendedPoses(float fraction);
    void ApplyMass(BodyRecord& rec);
    void RefilterAll();
    bool locked() const { return locked_; }

    // Queries (PhysicsQueries.cpp).
    /// Fills `result` (emptied first) with the colliders overlapping the circle.
    void OverlapCircle(Vector2 point, float radius, int layerMask, std::vector<Collider2D*>& result);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    int CastColliders(std::span<ColliderRecord* const> casters, const BodyRecord* ownBody, Vector2 direction,
                      const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance);
    /// CastColliders with every collider attached to `body`.
    int CastBody(const BodyRecord& body, Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                 float distance);
    /// Fills `out` (emptied first) with the built colliders attached to `body`.
    void CollidersOf(const BodyRecord& body, std::vector<ColliderRecord*>& out) const;

    static ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }
    static Pose WorldPose(const Transform& t);
    /// WorldPose(t), reused while `t` and its parents have not changed since `memo` saw them.
    static const Pose& WorldPose(const Transform& t, PoseMemo& memo);

private:
    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    void ForgetComponents();  // components still registered stop pointing at their records
    void CreateBody(BodyRecord& rec);
    void DestroyFixtures(ColliderRecord& rec);
    void DestroyCollider(ColliderRecord& rec);
    void Rebuild(ColliderRecord& rec, BodyRecord* target, std::size_t signature);
    BodyRecord* FindBody(const Collider2D& c) const;
    /// FindBody for a record, looked up again only when the answer may have changed.
    BodyRecord* BodyFor(ColliderRecord& rec) const;
    std::size_t Signature(const ColliderRecord& rec, const BodyRecord* target, std::size_t shapeKey) const;
    /// Signature, reused while nothing it depends on has changed.
    std::size_t CurrentSignature(ColliderRecord& rec, const BodyRecord* target) const;

    void WriteBackTransforms();
    void DispatchContacts();  // PhysicsContacts.cpp
    void Deliver(Collider2D& self, Rigidbody2D* selfBody, const char* hook, const std::function<void(Behaviour&)>& call);
    /// Fills `c` (a reused record) with what one side learns about the pair.
    void MakeCollision(Collision2D& c, const TouchingPair& pair, bool forA, bool entering) const;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::uint32_t nextId = 1;
    bool structureDirty = false;
    std::uint64_t bodiesVersion = 1;  // counts bodies coming and going
    bool effectorsDirty = false;
    bool locked_ = false;
    // One-way contacts refused once stay refused until they end, each with its pair of colliders. A
    // collider of several shapes (a capsule) passes as one: while one of its shapes is refused by a
    // platform, so is any other that touches it.
    // Only a few at a time, so a list searched in order (a platform passed through allocates nothing).
    struct RefusedContact {
        b2Contact* contact;
        std::uint64_t pair;
    };
    std::vector<RefusedContact> refusedContacts;
    bool IsRefused(const b2Contact* contact) const;
    bool IsPairRefused(std::uint64_t pair) const;
    // The other body's velocity minus A's, when each solid pair began (before the solver ran); the
    // first contact of a pair in a step counts. A few per step, so a list searched in order.
    std::vector<std::pair<std::uint64_t, Vector2>> beginVelocities;
    const Vector2* BeginVelocity(std::uint64_t key) const;
    // The pairs touching after this step and the last, and their keys sorted for lookup. These and
    // the events are kept from step to step, so a steady step allocates nothing.
    std::vector<TouchingPair> touching, previousTouching;
    std::vector<std::uint64_t> touchingKeys, previousKeys;
    std::vector<ContactEvent> contactEvents;
    std::vector<ColliderShape> shapeScratch;
    std::vector<b2Fixture*> queryScratch;  // the fixtures an overlap query found; kept so probes allocate nothing
    // Kept between casts for the same reason: bodies that move themselves cast every step.
    std::vector<ColliderRecord*> castersScratch;
    std::vector<b2Fixture*> castScratch;
    std::vector<RaycastHit2D> castHits;
};

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace engine::physics_detail
