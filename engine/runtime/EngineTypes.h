// Registers the engine's own component types with the type registry: each subsystem registers its
// own, called here in dependency order.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& types);
}  // namespace engine
