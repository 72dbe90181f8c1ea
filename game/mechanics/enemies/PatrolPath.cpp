#include "game/mechanics/enemies/PatrolPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Platformer::Mechanics {

void PatrolPath::Describe(engine::TypeBuilder<PatrolPath>& t) {
    t.Field("startPosition", &PatrolPath::startPosition).Field("endPosition", &PatrolPath::endPosition);
}

PatrolPath::Mover PatrolPath::CreateMover(float speed) { return Mover(*this, speed, time().time()); }

PatrolPath::Mover::Mover(PatrolPath& owner, float speed, float now)
    : path(owner), startTime(now) {
    const float length = (owner.endPosition - owner.startPosition).magnitude();
    // A still point (no length or no speed) stays at the start instead of dividing by zero.
    duration = speed > 0 ? length / speed : 0;
}

engine::Vector2 PatrolPath::Mover::Position(float now) {
    if (!path) return {};
    if (duration > 0) {
        // Ping-pong: up from 0 to duration, back down to 0, and so on.
        const float t = std::max(0.0f, now - startTime);
        const float cycle = std::fmod(t, 2 * duration);
        p = (cycle <= duration ? cycle : 2 * duration - cycle) / duration;
    } else {
        p = 0;
    }
    const engine::Vector2 local = path->startPosition + (path->endPosition - path->startPosition) * std::clamp(p, 0.0f, 1.0f);
    const engine::Vector3 world = path->transform().TransformPoint(engine::Vector3(local.x, local.y, 0));
    return {world.x, world.y};
}

}  // namespace Platformer::Mechanics
