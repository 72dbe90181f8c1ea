/*
 * Puts Transform and then Behaviour into the given registry, each under its own class name.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCoreComponents(TypeRegistry& types) {
    types.Add<Transform>("Transform");
    types.Add<Behaviour>("Behaviour");
}

}  // namespace engine
