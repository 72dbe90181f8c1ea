/*
 * Puts the animation component types into a TypeRegistry, each under the string name given beside
 * it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimComponents(TypeRegistry& types) {
    types.Add<Animator>("Animator");
    types.Add<StateMachineBehaviour>("StateMachineBehaviour");
}

}  // namespace engine
