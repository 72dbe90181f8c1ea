// Registers the component types of physics: bodies, colliders and effectors.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterPhysicsComponents(TypeRegistry& types);
}  // namespace engine
