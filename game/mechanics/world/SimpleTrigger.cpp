/*
 * Runs a list of wired calls when one chosen body enters the trigger.
 */
#include "game/mechanics/world/SimpleTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void SimpleTrigger::Describe(engine::TypeBuilder<SimpleTrigger>& t) {
    t.Field("triggerBody", &SimpleTrigger::triggerBody).Field("onTriggerEnter", &SimpleTrigger::onTriggerEnter);
}

void SimpleTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // The empty test comes first: without it, an unset triggerBody would equal the null body of a
    // collider that has none.
    if (!triggerBody || other.attachedRigidbody() != triggerBody.get()) return;
    engine::Ref<SimpleTrigger> self(this);
    for (size_t i = 0; i < onTriggerEnter.size() && self; ++i) {
        const engine::MethodCall& call = onTriggerEnter[i];
        // An empty string means the call worked; a failure is logged and the later calls still
        // run.
        if (const std::string why = call.Invoke(); !why.empty())
            log().Warning("trigger '" + gameObject().name() + "': cannot call '" + call.method + "': " + why);
    }
}
