/*
 * Looks up the target by tag at the moment of the call, drops the call silently when the target is
 * out of range, and otherwise invokes the named method, logging the reason if that fails.
 */
#include "game/core/TaggedCall.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/MethodCall.h"
#include "engine/runtime/Engine.h"

namespace Platformer::Core {

void TaggedCall::Describe(engine::RecordFields<TaggedCall>& f) {
    f.Field("tag", &TaggedCall::tag).Field("method", &TaggedCall::method).Field("argument", &TaggedCall::argument).Field("range", &TaggedCall::range);
}

void TaggedCall::Invoke(const engine::Behaviour& caller) const {
    engine::GameObject* target = caller.engine().FindWithTag(tag);
    if (!target) {
        caller.log().Warning("'" + caller.gameObject().name() + "': no object tagged '" + tag + "' to call '" + method + "' on");
        return;
    }
    // A negative range sets no limit, just like 0.
    if (range > 0) {
        const engine::Vector3 from = caller.transform().position(), to = target->transform().position();
        const float dx = to.x - from.x, dy = to.y - from.y;
        // Comparing squares avoids a square root: with range 5, offsets of 3 and 4 give 25 against
        // 25, so the call still goes through.
        if (dx * dx + dy * dy > range * range) return;
    }
    const engine::MethodCall call{engine::Ref<engine::GameObject>(*target), method, argument};
    if (const std::string why = call.Invoke(); !why.empty())
        caller.log().Warning("'" + caller.gameObject().name() + "': cannot call '" + method + "': " + why);
}

void TaggedCall::InvokeAll(const std::vector<TaggedCall>& calls, const engine::Behaviour& caller) {
    for (const TaggedCall& call : calls) call.Invoke(caller);
}

}  // namespace Platformer::Core
