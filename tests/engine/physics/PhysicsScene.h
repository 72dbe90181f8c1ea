// A small physics test world: a headless engine and helpers that place bodies and colliders.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Each instance owns its own engine, so tests and loop cases don't share objects, settings or log
// lines. The placing helpers all go through Box, which returns a reference to an object that the
// engine's scene holds, so it must not be used after the PhysicsScene is gone.
struct PhysicsScene {
    std::unique_ptr<engine::Engine> engine = MakeTestEngine();

    engine::Physics2D& physics() const { return *engine->GetModule<engine::Physics2D>(); }

    /// A box collider at `position`; with `body` it gets a Rigidbody2D of that type.
    engine::GameObject& Box(const std::string& name, engine::Vector2 position, engine::Vector2 size, int layer = 0,
                            const engine::RigidbodyType2D* body = nullptr, bool trigger = false) {
        engine::GameObject& go = engine->activeScene().CreateGameObject(name);
        go.layer = layer;
        go.transform().SetPosition(position);
        // With a null type no Rigidbody2D is added, and the collider stands as static ground.
        if (body) {
            auto& rb = go.AddComponent<engine::Rigidbody2D>();
            rb.SetBodyType(*body);
            // Keeps boxes upright, so resting heights can be computed from half their size.
            rb.SetFixedRotation(true);
        }
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        // Plain field writes after the component was added. The next step or query picks them up.
        box.size = size;
        box.isTrigger = trigger;
        return go;
    }
    engine::GameObject& Static(const std::string& name, engine::Vector2 position, engine::Vector2 size, int layer = 0,
                               bool trigger = false) {
        return Box(name, position, size, layer, nullptr, trigger);
    }
    engine::GameObject& Dynamic(const std::string& name, engine::Vector2 position, engine::Vector2 size, int layer = 0) {
        // Box takes the type by pointer so that null can mean no body, which is why the constant
        // needs an address.
        static constexpr engine::RigidbodyType2D type = engine::RigidbodyType2D::DYNAMIC;
        return Box(name, position, size, layer, &type);
    }
    engine::GameObject& Kinematic(const std::string& name, engine::Vector2 position, engine::Vector2 size, int layer = 0) {
        static constexpr engine::RigidbodyType2D type = engine::RigidbodyType2D::KINEMATIC;
        return Box(name, position, size, layer, &type);
    }

    /// One frame of exactly one fixed step.
    void Steps(int count) {
        // At 0.02 s a step, 50 steps make one second.
        for (int i = 0; i < count; ++i) engine->Frame(0.02f);
    }
};

// The object must have a Rigidbody2D of its own, since the result of GetComponent is dereferenced
// unchecked.
inline engine::Rigidbody2D& BodyOf(engine::GameObject& go) { return *go.GetComponent<engine::Rigidbody2D>(); }
// Drops z, so positions compare directly with Vector2 values.
inline engine::Vector2 Pos(engine::GameObject& go) { return go.transform().position(); }

}  // namespace testing_support
