// Registers the component types of animation: the animator and the base of animation state scripts.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterAnimComponents(TypeRegistry& types);
}  // namespace engine
