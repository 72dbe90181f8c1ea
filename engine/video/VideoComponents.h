// Registers the component types of video: the video player; needs the core's Behaviour.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterVideoComponents(TypeRegistry& types);
}  // namespace engine
