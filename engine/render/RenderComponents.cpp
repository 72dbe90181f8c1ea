/*
 * Adds the rendering component types to the given registry, each under a string equal to its class
 * name. FollowCamera alone is added with a second type argument, its base class Behaviour.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"

namespace engine {

void RegisterRenderComponents(TypeRegistry& types) {
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<Tilemap>("Tilemap");
    types.Add<Camera>("Camera");
    types.Add<FollowCamera, Behaviour>("FollowCamera");
    types.Add<ParticleSystem>("ParticleSystem");
    types.Add<Light2D>("Light2D");
    types.Add<TextMesh>("TextMesh");
}

}  // namespace engine
