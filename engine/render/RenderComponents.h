// Registers the component types of rendering: sprites, tile maps, cameras, particles, lights and
// world text; needs the core's Behaviour.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterRenderComponents(TypeRegistry& types);
}  // namespace engine
