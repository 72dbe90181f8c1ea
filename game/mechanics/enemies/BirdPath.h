// BirdPath: the two points a bird walks between, or flies from and to, in the bird's parent space.
// A fly-away bird writes where it stands into the start on its first frame.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class BirdPath : public engine::Behaviour {
public:
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;

    static void Describe(engine::TypeBuilder<BirdPath>& t);
};
