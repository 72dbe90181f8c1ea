// PlatformPath: the two ends a moving platform shuttles between, in the platform's parent space.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PlatformPath : public engine::Behaviour {
public:
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;

    static void Describe(engine::TypeBuilder<PlatformPath>& t);
};
