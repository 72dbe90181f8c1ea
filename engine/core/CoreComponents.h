// Registers the component types of the engine core: the transform and the behaviour base every
// other component builds on.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterCoreComponents(TypeRegistry& types);
}  // namespace engine
