// SimpleTrigger: a zone that runs its wired calls when one particular body enters it, and ignores
// every other body.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodCall.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class SimpleTrigger : public engine::Behaviour {
public:
    /// The one body that fires the trigger; empty, nothing does.
    engine::Ref<engine::Rigidbody2D> triggerBody;
    /// Calls run in order when it enters: {"target": "Object", "method": "Type.Method", "argument": ..}.
    std::vector<engine::MethodCall> onTriggerEnter;

    static void Describe(engine::TypeBuilder<SimpleTrigger>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
