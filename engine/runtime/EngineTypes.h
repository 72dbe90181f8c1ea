// Registers the engine's own component types with the type registry.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& types);
}  // namespace engine
