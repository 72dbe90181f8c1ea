// PatrolPath: the two ends of a patrol, relative to the path object. Skeletons and spiders turn at
// their x; kinematic enemies chase a Mover, a point running to and fro between them.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Platformer::Mechanics {

class PatrolPath : public engine::Behaviour {
public:
    engine::Vector2 startPosition{-1, 0};
    engine::Vector2 endPosition{1, 0};

    /// A point that runs from the start to the end and back at a fixed speed, from the game time
    /// of its creation on.
    class Mover {
    public:
        Mover(PatrolPath& path, float speed, float now);
        /// Where the point is at game time `now`, in world space.
        engine::Vector2 Position(float now);

        engine::Ref<PatrolPath> path;
        float p = 0;
        float duration = 0;
        float startTime = 0;
    };

    static void Describe(engine::TypeBuilder<PatrolPath>& t);

    Mover CreateMover(float speed = 1);
};

}  // namespace Platformer::Mechanics
