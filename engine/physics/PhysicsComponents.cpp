/*
 * Puts the physics components into the type registry, each under a string equal to its class name.
 * The shape colliders also pass Collider2D as a second type argument; the body, Collider2D itself
 * and the effector are added without one.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

void RegisterPhysicsComponents(TypeRegistry& types) {
    types.Add<Rigidbody2D>("Rigidbody2D");
    types.Add<Collider2D>("Collider2D");
    // Collider2D is added before the shapes that name it, and a further shape would follow the
    // same form.
    types.Add<BoxCollider2D, Collider2D>("BoxCollider2D");
    types.Add<CircleCollider2D, Collider2D>("CircleCollider2D");
    types.Add<CapsuleCollider2D, Collider2D>("CapsuleCollider2D");
    types.Add<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    types.Add<EdgeCollider2D, Collider2D>("EdgeCollider2D");
    types.Add<ChainCollider2D, Collider2D>("ChainCollider2D");
    types.Add<TilemapCollider2D, Collider2D>("TilemapCollider2D");
    types.Add<PlatformEffector2D>("PlatformEffector2D");
}

}  // namespace engine
