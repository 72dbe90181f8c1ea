/*
 * Enters the video player in the type registry, with Behaviour as its base type.
 */
#include "engine/video/VideoComponents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents(TypeRegistry& types) {
    types.Add<VideoPlayer, Behaviour>("VideoPlayer");
}

}  // namespace engine
