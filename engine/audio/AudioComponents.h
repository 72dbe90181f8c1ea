// Registers the component types of audio: the audio source.
#pragma once

namespace engine {
class TypeRegistry;
void RegisterAudioComponents(TypeRegistry& types);
}  // namespace engine
