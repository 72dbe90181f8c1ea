/*
 * Fills a type registry with the core types and then the audio, text, sprite and animation
 * components, each under its class name.
 */
#include "engine/core/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    // The two core types go in first, ahead of the subsystems' components that follow.
    types.Add<Transform>("Transform");
    types.Add<Behaviour>("Behaviour");
    // Each subsystem registers its components here, in dependency order.
    types.Add<AudioSource>("AudioSource");
    types.Add<Text>("Text");
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<Animator>("Animator");
    types.Add<StateMachineBehaviour>("StateMachineBehaviour");
}

}  // namespace engine
