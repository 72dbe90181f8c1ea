#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/CoreComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/video/VideoComponents.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    // Bases before the types derived from them: everything builds on the core.
    RegisterCoreComponents(types);
    RegisterAudioComponents(types);
    RegisterUiComponents(types);
    RegisterVideoComponents(types);
    RegisterRenderComponents(types);
    RegisterPhysicsComponents(types);
    RegisterAnimComponents(types);
}

}  // namespace engine
