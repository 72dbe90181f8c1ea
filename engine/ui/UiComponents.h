// Registers the component types of the user interface: the canvas, its layout and its controls;
// needs the core's Behaviour.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterUiComponents(TypeRegistry& types);
}  // namespace engine
