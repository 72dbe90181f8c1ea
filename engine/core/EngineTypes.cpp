#include "engine/core/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Add<Transform>("Transform");
    types.Add<Behaviour>("Behaviour");
    // Each subsystem registers its components here, in dependency order.
    types.Add<AudioSource>("AudioSource");
    types.Add<Text>("Text");
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<Tilemap>("Tilemap");
    types.Add<Camera>("Camera");
    types.Add<FollowCamera, Behaviour>("FollowCamera");
    types.Add<ParticleSystem>("ParticleSystem");
    types.Add<Light2D>("Light2D");
    types.Add<TextMesh>("TextMesh");
}

}  // namespace engine
