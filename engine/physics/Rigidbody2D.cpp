/*
 * Keeps body settings in fields and mirrors them into a Box2D body once one exists. Type, mass,
 * drag and similar setters touch only an existing body, while pose, velocity, force and wake calls
 * ask the world for one through EnsureBody and give up on null. The record is shared with the
 * world and may have no body yet, hence the double checks. Angles are degrees here and radians in
 * Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::KINEMATIC: return b2_kinematicBody;
    case RigidbodyType2D::STATIC: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

}  // namespace

// Loaded data fills these fields directly, past the setters, so the values must already make sense
// when the body is built.
void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .Field("interpolate", &Rigidbody2D::interpolate)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
        .Field("linearDrag", &Rigidbody2D::linearDrag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("velocity", &Rigidbody2D::velocity_);
}

void Rigidbody2D::OnEnable() { Physics2D::Of(*this).world().AddBody(*this); }
void Rigidbody2D::OnDisable() { Physics2D::Of(*this).world().RemoveBody(*this); }

// Every setter records the value (a body made later starts from it) and passes it on to the body
// when there is one; getters read the body, which the solver moves.

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!record_ || !record_->body) return;
    record_->body->SetType(ToB2(type));
    // Box2D works the mass out again from the fixtures when the type changes, so the mass settings
    // have to be applied once more.
    Physics2D::Of(*this).world().ApplyMass(*record_);
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this)) b->SetEnabled(value);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (record_ && record_->body) record_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool value) {
    fixedRotation_ = value;
    if (record_ && record_->body) record_->body->SetFixedRotation(value);
}

float Rigidbody2D::mass() const {
    // Box2D reports a mass of 0 for static and kinematic bodies, and a dirty mass is out of date;
    // in those cases the recorded value is the answer.
    if (record_ && record_->body && !record_->massDirty && record_->body->GetType() == b2_dynamicBody) return record_->body->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float value) {
    mass_ = value;
    if (record_ && record_->body) Physics2D::Of(*this).world().ApplyMass(*record_);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (record_ && record_->body) record_->body->SetLinearDamping(drag);
}

// With a body present this is the body's own position, so a transform moved by code shows here
// only once the world has read it.
Vector2 Rigidbody2D::position() const {
    if (record_ && record_->body) {
        b2Vec2 p = record_->body->GetPosition();
        return {p.x, p.y};
    }
    return transform().position();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    // The physics is flat, so the object keeps its own z.
    t.SetPosition({p.x, p.y, t.position().z});
    b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this);
    if (!b) return;
    // Reading the pose back gives the body and lastPose the numbers the transform really has now.
    const auto pose = physics_detail::PhysicsWorld::WorldPose(t);
    b->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    // SetTransform does not wake a sleeping body, which could then hang in the air at its new
    // place.
    b->SetAwake(true);
    record_->lastPose = pose;
    // Drops a MovePosition still waiting, whose target was chosen before the teleport.
    record_->moving = false;
    record_->interpolating = false;  // a teleport shows at once
}

float Rigidbody2D::rotation() const {
    if (record_ && record_->body) return record_->body->GetAngle() * Mathf::Rad2Deg;
    return physics_detail::PhysicsWorld::WorldPose(transform()).angle * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    // This replaces the whole rotation, so a tilt about x or y is lost.
    t.SetRotation(Quaternion::Euler(0, 0, degrees));
    b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this);
    if (!b) return;
    const auto pose = physics_detail::PhysicsWorld::WorldPose(t);
    b->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    record_->lastPose = pose;
}

Vector2 Rigidbody2D::velocity() const {
    if (record_ && record_->body) {
        b2Vec2 v = record_->body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this)) {
        // Box2D ignores this on a static body, though velocity_ still records the value.
        b->SetLinearVelocity({v.x, v.y});
        // With a move pending, the saved velocity must follow too, or it would still hold the
        // older value.
        if (record_->moving) record_->velocityBeforeMove = {v.x, v.y};
    }
}

float Rigidbody2D::angularVelocity() const {
    if (record_ && record_->body) return record_->body->GetAngularVelocity() * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this)) b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Only notes the target, so the position reads the same right after the call; a second call before
// the step replaces the first target.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Physics2D::Of(*this).world().EnsureBody(*this)) return;
    record_->moving = true;
    record_->moveTarget = p;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this);
    if (!b) return;
    // An impulse changes the velocity at once by impulse over mass: 6 on a body of mass 2 adds 3.
    // A force acts over the step instead. Both wake the body, and Box2D ignores both unless it is
    // dynamic.
    if (mode == ForceMode2D::IMPULSE) b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else b->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const { return record_ && record_->body && record_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Physics2D::Of(*this).world().EnsureBody(*this)) b->SetAwake(true);
}

int Rigidbody2D::Cast(Vector2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance) const {
    auto& world = Physics2D::Of(*this).world();
    // Syncing first lets the sweep start from where code has put the transforms, and the record is
    // tested in the state Sync leaves it.
    world.Sync();
    if (!record_ || !record_->body) return 0;
    return world.CastBody(*record_, direction, filter, results, distance);
}

}  // namespace engine
