/*
 * Adds the AudioSource component to the given type registry under that same name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioComponents(TypeRegistry& types) {
    types.Add<AudioSource>("AudioSource");
}

}  // namespace engine
