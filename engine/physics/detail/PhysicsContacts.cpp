// Turns the touching contacts left after a step into enter / stay / exit callbacks, for both
// colliders' objects (and their bodies' objects when those differ).
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

using Phase = ContactEvent::Phase;

bool Contains(const std::vector<std::uint64_t>& sortedKeys, std::uint64_t key) {
    return std::binary_search(sortedKeys.begin(), sortedKeys.end(), key);
}

}  // namespace

void PhysicsWorld::MakeCollision(Collision2D& c, const TouchingPair& pair, bool forA, bool entering) const {
    c.contacts.clear();
    c.collider = forA ? pair.b : pair.a;
    c.otherCollider = forA ? pair.a : pair.b;
    c.rigidbody = forA ? pair.bodyB : pair.bodyA;
    c.otherRigidbody = forA ? pair.bodyA : pair.bodyB;
    if (entering && pair.contact) {
        b2WorldManifold wm;
        pair.contact->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; ours points from the other collider into ours.
        const Vector2 n = forA ? Vector2{-wm.normal.x, -wm.normal.y} : Vector2{wm.normal.x, wm.normal.y};
        const int count = pair.contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) c.contacts.push_back({{wm.points[i].x, wm.points[i].y}, n});
    }
    // Seen from the lower id: the higher-id body's velocity minus the lower one's.
    Vector2 rel;
    if (const Vector2* begin = entering ? BeginVelocity(pair.key) : nullptr) {
        rel = *begin;
    } else {
        auto vel = [](const Ref<Rigidbody2D>& rb) { return rb ? rb->velocity() : Vector2{}; };
        rel = vel(pair.idA < pair.idB ? pair.bodyB : pair.bodyA) - vel(pair.idA < pair.idB ? pair.bodyA : pair.bodyB);
    }
    const bool selfIsLower = (forA ? pair.idA : pair.idB) < (forA ? pair.idB : pair.idA);
    c.relativeVelocity = selfIsLower ? rel : -rel;
}

void PhysicsWorld::Deliver(Collider2D& self, Rigidbody2D* selfBody, const char* hook,
                           const std::function<void(Behaviour&)>& call) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != objects[0]) objects[1] = &selfBody->gameObject();
    for (GameObject* go : objects) {
        if (!go) continue;
        // Index loop: a hook may add components to the object it is told about.
        for (size_t i = 0; i < go->GetAllComponents().size(); ++i) {
            auto* b = go->GetAllComponents()[i]->As<Behaviour>();
            if (!b || b->IsDestroyPending() || !b->isActiveAndEnabled()) continue;
            engine.Guard(*b, hook, [&] { call(*b); });
        }
    }
}

void PhysicsWorld::DispatchContacts() {
    touching.clear();
    touchingKeys.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        if (!trigger && !c->IsEnabled()) continue;  // refused by a one-way platform
        ColliderRecord* ra = RecordOf(fa);
        ColliderRecord* rb = RecordOf(fb);
        const std::uint64_t key = PairKey(ra->id, rb->id);
        const auto at = std::lower_bound(touchingKeys.begin(), touchingKeys.end(), key);
        if (at != touchingKeys.end() && *at == key) continue;  // another fixture of the same two colliders
        touchingKeys.insert(at, key);
        TouchingPair p;
        p.key = key;
        p.trigger = trigger;
        p.a = ra->collider;
        p.b = rb->collider;
        p.idA = ra->id;
        p.idB = rb->id;
        if (ra->attached) p.bodyA = ra->attached->rigidbody;
        if (rb->attached) p.bodyB = rb->attached->rigidbody;
        p.contact = c;
        touching.push_back(std::move(p));
    }

    // Snapshot everything first: the callbacks may change the world (and free contacts) as they run.
    // The records are reused from step to step, their contact lists keeping their room.
    size_t eventCount = 0;
    auto addEvent = [&](Phase phase, const TouchingPair& p) -> ContactEvent& {
        if (eventCount == contactEvents.size()) contactEvents.emplace_back();
        ContactEvent& e = contactEvents[eventCount++];
        e.phase = phase;
        e.pair = p;
        return e;
    };
    for (const TouchingPair& p : touching) {
        const bool existed = Contains(previousKeys, p.key);
        if (existed && !p.trigger) continue;  // solid contacts report only their start and end
        ContactEvent& e = addEvent(existed ? Phase::STAY : Phase::ENTER, p);
        if (!p.trigger) {
            MakeCollision(e.forA, p, true, true);
            MakeCollision(e.forB, p, false, true);
        }
        e.pair.contact = nullptr;
    }
    for (const TouchingPair& p : previousTouching) {
        if (Contains(touchingKeys, p.key)) continue;
        ContactEvent& e = addEvent(Phase::EXIT, p);
        if (!p.trigger) {
            MakeCollision(e.forA, p, true, false);
            MakeCollision(e.forB, p, false, false);
        }
    }
    for (TouchingPair& p : touching) p.contact = nullptr;
    std::swap(previousTouching, touching);
    std::swap(previousKeys, touchingKeys);

    for (size_t i = 0; i < eventCount; ++i) {
        const ContactEvent& e = contactEvents[i];
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = (side == 0 ? e.pair.a : e.pair.b).get();
            Collider2D* other = (side == 0 ? e.pair.b : e.pair.a).get();
            if (!self || !other) continue;  // one of them is gone; nobody to tell, or nothing to tell about
            Rigidbody2D* body = (side == 0 ? e.pair.bodyA : e.pair.bodyB).get();
            const Collision2D& col = side == 0 ? e.forA : e.forB;
            if (e.pair.trigger) {
                switch (e.phase) {
                case Phase::ENTER: Deliver(*self, body, "OnTriggerEnter2D", [&](Behaviour& b) { b.OnTriggerEnter2D(*other); }); break;
                case Phase::STAY: Deliver(*self, body, "OnTriggerStay2D", [&](Behaviour& b) { b.OnTriggerStay2D(*other); }); break;
                case Phase::EXIT: Deliver(*self, body, "OnTriggerExit2D", [&](Behaviour& b) { b.OnTriggerExit2D(*other); }); break;
                }
            } else if (e.phase == Phase::ENTER) {
                Deliver(*self, body, "OnCollisionEnter2D", [&](Behaviour& b) { b.OnCollisionEnter2D(col); });
            } else if (e.phase == Phase::EXIT) {
                Deliver(*self, body, "OnCollisionExit2D", [&](Behaviour& b) { b.OnCollisionExit2D(col); });
            }
        }
    }
}

}  // namespace engine::physics_detail
