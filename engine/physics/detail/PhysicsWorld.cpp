#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::physics_detail {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

float ZAngle(Quaternion q) { return 2.0f * std::atan2(q.z, q.w); }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine(engine), world(b2Vec2(0.0f, -9.81f)) {
    layerMasks.fill(0xffffffffu);
    world.SetContactFilter(this);
    world.SetContactListener(this);
    // Room for what a moving body meets in a step, so its first steps near walls do not grow them.
    castHits.reserve(16);
    castScratch.reserve(16);
    // Room for a crowded probe from the start, so the first one in a frame of play does not allocate.
    queryScratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the module (never in practice: scenes go first) must not reach back.
    ForgetComponents();
    world.SetContactListener(nullptr);
}

void PhysicsWorld::ForgetComponents() {
    for (auto& b : bodies)
        if (Rigidbody2D* rb = b->rigidbody.get(); rb && rb->record_ == b.get()) rb->record_ = nullptr;
    for (auto& c : colliders)
        if (Collider2D* col = c->collider.get(); col && col->record_ == c.get()) col->record_ = nullptr;
}

void PhysicsWorld::Clear() {
    ForgetComponents();
    // Fixtures go with their bodies; a collider's own static body is a body like any other.
    for (b2Body* b = world.GetBodyList(); b;) {
        b2Body* next = b->GetNext();
        world.DestroyBody(b);
        b = next;
    }
    bodies.clear();
    colliders.clear();
    refusedContacts.clear();
    beginVelocities.clear();
    touching.clear();
    previousTouching.clear();
    touchingKeys.clear();
    previousKeys.clear();
    contactEvents.clear();
    structureDirty = false;
    effectorsDirty = false;
}

Pose PhysicsWorld::WorldPose(const Transform& t) {
    Vector3 p = t.position();
    return {{p.x, p.y}, ZAngle(t.rotation())};
}

const Pose& PhysicsWorld::WorldPose(const Transform& t, PoseMemo& memo) {
    if (!memo.chain.Matches(t, nullptr)) {
        memo.pose = WorldPose(t);
        memo.chain.Take(t, nullptr);
    }
    return memo.pose;
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = rb;
    rb.record_ = rec.get();
    bodies.push_back(std::move(rec));
    structureDirty = true;
    ++bodiesVersion;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.record_) return;
    BodyRecord& rec = *rb.record_;
    if (rec.body) {
        // Keep the motion so a body that comes back carries on as it left.
        rb.velocity_ = FromB2(rec.body->GetLinearVelocity());
        rb.angularVelocity_ = rec.body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    rec.removed = true;
    rb.record_ = nullptr;
    structureDirty = true;  // queries and the next step reconcile first, so nothing finds it from now on
    ++bodiesVersion;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = nextId++;
    rec->collider = c;
    c.record_ = rec.get();
    colliders.push_back(std::move(rec));
    structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.record_) return;
    c.record_->removed = true;
    c.record_ = nullptr;
    structureDirty = true;
}

// ---- reconciliation --------------------------------------------------------------------------

BodyRecord* PhysicsWorld::FindBody(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
        if (rb && rb->record_ && !rb->record_->removed) return rb->record_;
    }
    return nullptr;
}

BodyRecord* PhysicsWorld::BodyFor(ColliderRecord& rec) const {
    // The answer depends on the collider's parents, their components and which bodies are in the
    // world: walking up for it on every reconcile was a tenth of a headless frame.
    const std::uint64_t structure = engine.structureVersion();
    if (rec.foundInStructure != structure || rec.foundAmongBodies != bodiesVersion) {
        rec.foundBody = FindBody(*rec.collider);
        rec.foundInStructure = structure;
        rec.foundAmongBodies = bodiesVersion;
    }
    return rec.foundBody;
}

std::size_t PhysicsWorld::Signature(const ColliderRecord& rec, const BodyRecord* target, std::size_t shapeKey) const {
    const Collider2D& c = *rec.collider;
    std::size_t key = shapeKey;
    const Affine2 m = ShapeToBody(c.transform(), target ? &target->rigidbody->transform() : nullptr);
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Collider2D::HashInto(key, v);
    return key ^ (reinterpret_cast<std::uintptr_t>(target) * 0x9e3779b97f4a7c15ull);
}

std::size_t PhysicsWorld::CurrentSignature(ColliderRecord& rec, const BodyRecord* target) const {
    const Transform& t = rec.collider->transform();
    const std::size_t shapeKey = rec.collider->ShapeKey();
    // The shapes' placement comes from the transforms below the body and the scales from it (or,
    // with no body, from the collider) up: changes elsewhere in the chain leave it as it was.
    const Transform* scaleOnlyFrom = target ? &target->rigidbody->transform() : &t;
    if (rec.placedOn != target || rec.placedShapeKey != shapeKey || !rec.placement.Matches(t, scaleOnlyFrom)) {
        rec.placedSignature = Signature(rec, target, shapeKey);
        rec.placedShapeKey = shapeKey;
        rec.placedOn = target;
        rec.placement.Take(t, scaleOnlyFrom);
    }
    return rec.placedSignature;
}

void PhysicsWorld::CreateBody(BodyRecord& rec) {
    Rigidbody2D& rb = *rec.rigidbody;
    b2BodyDef def;
    def.type = rb.bodyType_ == RigidbodyType2D::DYNAMIC     ? b2_dynamicBody
               : rb.bodyType_ == RigidbodyType2D::KINEMATIC ? b2_kinematicBody
                                                            : b2_staticBody;
    rec.lastPose = WorldPose(rb.transform());
    def.position = ToB2(rec.lastPose.position);
    def.angle = rec.lastPose.angle;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.enabled = rb.simulated_;
    rec.body = world.CreateBody(&def);
    rec.massDirty = true;
}

b2Body* PhysicsWorld::EnsureBody(const Rigidbody2D& rb) {
    if (!rb.record_) return nullptr;
    if (!rb.record_->body && !locked_) Sync();
    return rb.record_ ? rb.record_->body : nullptr;
}

void PhysicsWorld::ApplyMass(BodyRecord& rec) {
    rec.massDirty = false;
    if (!rec.body) return;
    rec.body->ResetMassData();
    const Rigidbody2D& rb = *rec.rigidbody;
    if (rec.body->GetType() != b2_dynamicBody || rb.useAutoMass_ || rb.mass_ <= 0) return;
    b2MassData md;
    rec.body->GetMassData(&md);
    // Inertia scales with mass for the same shapes, so the body keeps its feel when its mass is set.
    md.I = md.mass > 0 ? md.I * rb.mass_ / md.mass : 0;
    md.mass = rb.mass_;
    rec.body->SetMassData(&md);
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& rec) {
    for (b2Fixture* f : rec.fixtures) f->GetBody()->DestroyFixture(f);
    if (!rec.fixtures.empty() && rec.attached) rec.attached->massDirty = true;
    rec.fixtures.clear();
    rec.built = false;
}

void PhysicsWorld::DestroyCollider(ColliderRecord& rec) {
    DestroyFixtures(rec);
    if (rec.ownBody) world.DestroyBody(rec.ownBody);
    rec.ownBody = nullptr;
}

void PhysicsWorld::Rebuild(ColliderRecord& rec, BodyRecord* target, std::size_t signature) {
    DestroyFixtures(rec);
    Collider2D& c = *rec.collider;
    b2Body* body = nullptr;
    if (target) {
        if (rec.ownBody) world.DestroyBody(rec.ownBody);
        rec.ownBody = nullptr;
        body = target->body;
    } else {
        if (!rec.ownBody) {
            b2BodyDef def;
            rec.ownPose = WorldPose(c.transform());
            def.position = ToB2(rec.ownPose.position);
            def.angle = rec.ownPose.angle;
            rec.ownBody = world.CreateBody(&def);
        }
        body = rec.ownBody;
    }
    rec.attached = target;
    rec.layer = std::clamp(c.gameObject().layer, 0, 31);
    rec.isTrigger = c.isTrigger;

    shapeScratch.clear();
    c.BuildShapes(shapeScratch);
    const Affine2 m = ShapeToBody(c.transform(), target ? &target->rigidbody->transform() : nullptr);
    b2FixtureDef def;
    def.density = c.density;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
    for (const ColliderShape& shape : shapeScratch)
        CreateFixtures(*body, def, shape, m, rec.fixtures, [&](const std::string& why) {
            engine.log.Warning("physics: " + c.gameObject().name() + ": " + why);
        });

    rec.hasLoops = false;
    for (const b2Fixture* f : rec.fixtures) {
        if (f->GetShape()->GetType() != b2Shape::e_chain) continue;
        const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
        // A loop repeats its first vertex at the end.
        if (chain->m_count >= 4 && chain->m_vertices[0] == chain->m_vertices[chain->m_count - 1]) rec.hasLoops = true;
    }
    rec.built = true;
    rec.signature = signature;
    if (target) target->massDirty = true;
    PlatformEffector2D* e = c.isTrigger ? nullptr : c.gameObject().GetComponent<PlatformEffector2D>();
    rec.effector = e && e->isActiveAndEnabled() ? e : nullptr;
}

void PhysicsWorld::Sync() {
    if (locked_) return;
    if (structureDirty) {
        structureDirty = false;
        for (auto& rec : colliders)
            if (rec->removed) DestroyCollider(*rec);
        std::erase_if(colliders, [](const auto& r) { return r->removed; });
        for (auto& b : bodies) {
            if (!b->removed) continue;
            // Colliders still enabled under a removed body re-attach below (to a parent body or a static one).
            for (auto& c : colliders)
                if (c->attached == b.get()) {
                    DestroyFixtures(*c);
                    c->attached = nullptr;
                }
            if (b->body) world.DestroyBody(b->body);
            b->body = nullptr;
        }
        std::erase_if(bodies, [](const auto& b) { return b->removed; });
        for (auto& b : bodies)
            if (!b->body) CreateBody(*b);
    }

    for (auto& b : bodies) {
        const Pose pose = WorldPose(b->rigidbody->transform(), b->transformPose);
        if (pose != b->lastPose) {
            b->body->SetTransform(ToB2(pose.position), pose.angle);
            b->body->SetAwake(true);
            b->lastPose = pose;
            b->interpolating = false;
        }
    }

    for (auto& rec : colliders) {
        Collider2D& c = *rec->collider;
        BodyRecord* target = BodyFor(*rec);
        std::size_t sig = CurrentSignature(*rec, target);
        if (!rec->built || target != rec->attached || sig != rec->signature) {
            Rebuild(*rec, target, sig);
        } else {
            int layer = std::clamp(c.gameObject().layer, 0, 31);
            if (layer != rec->layer) {
                rec->layer = layer;
                for (b2Fixture* f : rec->fixtures) f->Refilter();
            }
            if (effectorsDirty) {
                PlatformEffector2D* e = c.isTrigger ? nullptr : c.gameObject().GetComponent<PlatformEffector2D>();
                rec->effector = e && e->isActiveAndEnabled() ? e : nullptr;
            }
        }
        if (PlatformEffector2D* e = rec->effector.get()) {
            std::size_t state = e->useOneWay ? 1 : 0;
            Collider2D::HashInto(state, e->surfaceArc);
            Collider2D::HashInto(state, e->rotationalOffset);
            if (state != rec->effectorState && !rec->fixtures.empty()) {
                // Bodies resting on the platform sleep and would not notice a new arc until woken.
                for (b2ContactEdge* ce = rec->fixtures.front()->GetBody()->GetContactList(); ce; ce = ce->next)
                    ce->other->SetAwake(true);
            }
            rec->effectorState = state;
        }
        if (!rec->attached && rec->ownBody) {
            const Pose pose = WorldPose(c.transform(), rec->transformPose);
            if (pose != rec->ownPose) {
                rec->ownBody->SetTransform(ToB2(pose.position), pose.angle);
                rec->ownPose = pose;
            }
        }
    }
    effectorsDirty = false;

    for (auto& b : bodies)
        if (b->massDirty) ApplyMass(*b);
}

void PhysicsWorld::RefilterAll() {
    for (auto& rec : colliders)
        for (b2Fixture* f : rec->fixtures) f->Refilter();
}

void PhysicsWorld::CollidersOf(const BodyRecord& body, std::vector<ColliderRecord*>& out) const {
    out.clear();
    for (const auto& rec : colliders)
        if (rec->attached == &body && rec->built && !rec->removed) out.push_back(rec.get());
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
    Sync();
    for (auto& b : bodies) {
        if (!b->moving) continue;
        // A move is a velocity for exactly one step, so the solver sweeps it through what lies between.
        b->velocityBeforeMove = b->body->GetLinearVelocity();
        b2Vec2 delta = ToB2(b->moveTarget) - b->body->GetPosition();
        b->body->SetLinearVelocity((1.0f / dt) * delta);
        b->body->SetAwake(true);
    }
    for (auto& b : bodies)
        if (b->body && b->rigidbody && b->rigidbody->interpolate) b->stepFrom = {FromB2(b->body->GetPosition()), b->body->GetAngle()};
    locked_ = true;
    world.Step(dt, velocityIterations, positionIterations);
    locked_ = false;
    for (auto& b : bodies) {
        if (!b->moving) continue;
        b->moving = false;
        b->body->SetLinearVelocity(b->velocityBeforeMove);
    }
    WriteBackTransforms();
    DispatchContacts();
    beginVelocities.clear();
    // Creations and removals raised by the callbacks land now; moves and shape edits they made are
    // picked up by the next query or step, which reconcile in full anyway.
    if (structureDirty) Sync();
}

void PhysicsWorld::WriteBackTransforms() {
    for (auto& b : bodies) {
        b2Body* body = b->body;
        if (!body || body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        Transform& t = b->rigidbody->transform();
        const b2Vec2 p = body->GetPosition();
        t.SetPosition({p.x, p.y, t.position().z});
        if (!body->IsFixedRotation()) t.SetRotation(Quaternion::Euler(0, 0, body->GetAngle() * Mathf::Rad2Deg));
        b->lastPose = WorldPose(t, b->transformPose);
        if (b->rigidbody->interpolate) {
            b->stepTo = {FromB2(p), body->GetAngle()};
            b->interpolating = true;
        }
    }
}

void PhysicsWorld::ShowTruePoses() {
    for (auto& b : bodies) {
        if (!b->blended) continue;
        b->blended = false;
        // A body taken out since the blend (disabled or destroyed) waits for the next sync to go.
        if (b->removed || !b->rigidbody) continue;
        Transform& t = b->rigidbody->transform();
        // A transform that code moved since the blend keeps that move (the next sync teleports the body there).
        if (WorldPose(t) != b->lastPose || !b->body) continue;
        const b2Vec2 p = b->body->GetPosition();
        t.SetPosition({p.x, p.y, t.position().z});
        if (!b->body->IsFixedRotation()) t.SetRotation(Quaternion::Euler(0, 0, b->body->GetAngle() * Mathf::Rad2Deg));
        b->lastPose = WorldPose(t);
    }
}

void PhysicsWorld::ShowBlendedPoses(float fraction) {
    for (auto& b : bodies) {
        if (b->removed || !b->interpolating || !b->body || !b->rigidbody || !b->rigidbody->interpolate) continue;
        Transform& t = b->rigidbody->transform();
        if (WorldPose(t) != b->lastPose) {
            b->interpolating = false;  // moved by code this frame: show that
            continue;
        }
        const Vector2 at = b->stepFrom.position + (b->stepTo.position - b->stepFrom.position) * fraction;
        t.SetPosition({at.x, at.y, t.position().z});
        if (!b->body->IsFixedRotation())
            t.SetRotation(Quaternion::Euler(0, 0, (b->stepFrom.angle + (b->stepTo.angle - b->stepFrom.angle) * fraction) * Mathf::Rad2Deg));
        b->lastPose = WorldPose(t);
        b->blended = true;
    }
}

// ---- Box2D callbacks (inside the step: they only record) --------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = RecordOf(a);
    const ColliderRecord* rb = RecordOf(b);
    return (layerMasks[static_cast<size_t>(ra->layer)] >> rb->layer) & 1u;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    const ColliderRecord* ra = RecordOf(fa);
    const ColliderRecord* rb = RecordOf(fb);
    Vector2 rel = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // Stored as seen from the lower id, so any contact of the pair reads it the same way.
    if (ra->id > rb->id) rel = -rel;
    const std::uint64_t key = PairKey(ra->id, rb->id);
    if (!BeginVelocity(key)) beginVelocities.emplace_back(key, rel);
}

const Vector2* PhysicsWorld::BeginVelocity(std::uint64_t key) const {
    for (const auto& [k, v] : beginVelocities)
        if (k == key) return &v;
    return nullptr;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    std::erase_if(refusedContacts, [contact](const RefusedContact& r) { return r.contact == contact; });
}

bool PhysicsWorld::IsRefused(const b2Contact* contact) const {
    return std::any_of(refusedContacts.begin(), refusedContacts.end(), [contact](const RefusedContact& r) { return r.contact == contact; });
}

bool PhysicsWorld::IsPairRefused(std::uint64_t pair) const {
    return std::any_of(refusedContacts.begin(), refusedContacts.end(), [pair](const RefusedContact& r) { return r.pair == pair; });
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    const ColliderRecord* ra = RecordOf(contact->GetFixtureA());
    const ColliderRecord* rb = RecordOf(contact->GetFixtureB());
    const PlatformEffector2D* ea = ra->effector.get();
    const PlatformEffector2D* eb = rb->effector.get();
    if (ea && (!ea->useOneWay || !ea->isActiveAndEnabled())) ea = nullptr;
    if (eb && (!eb->useOneWay || !eb->isActiveAndEnabled())) eb = nullptr;
    if (!ea && !eb) return;
    if (IsRefused(contact)) {
        contact->SetEnabled(false);
        return;
    }
    const std::uint64_t key = PairKey(ra->id, rb->id);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const Vector2 n = FromB2(wm.normal);  // from A to B
    if (IsPairRefused(key) || (ea && !ea->Holds(n)) || (eb && !eb->Holds(-n))) {
        refusedContacts.push_back({contact, key});
        contact->SetEnabled(false);
    }
}

}  // namespace engine::physics_detail
