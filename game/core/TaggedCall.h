// TaggedCall: a call bound in data to whatever object carries a tag when it fires, for prefabs
// that must reach a level object they cannot name (a hammer's slam jolting the level's camera).
// An optional range keeps far-off sources quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MethodArg.h"

namespace engine {
class Behaviour;
template <class R>
class RecordFields;
}  // namespace engine

namespace Platformer::Core {

struct TaggedCall {
    /// The first active object with this tag is the target.
    std::string tag;
    /// "Method" (the first component that has it) or "Type.Method".
    std::string method;
    engine::MethodArg argument;
    /// Fires only while the target stands within this many units of the caller (x and y); 0 is any distance.
    float range = 0;

    static void Describe(engine::RecordFields<TaggedCall>& f);

    /// Calls it on behalf of `caller`, warning when the target or its method is missing.
    void Invoke(const engine::Behaviour& caller) const;
    /// Each of `calls` in order.
    static void InvokeAll(const std::vector<TaggedCall>& calls, const engine::Behaviour& caller);
};

}  // namespace Platformer::Core
