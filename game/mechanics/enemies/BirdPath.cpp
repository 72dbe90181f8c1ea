/*
 * Registers a bird route's two end points under their field names.
 */
#include "game/mechanics/enemies/BirdPath.h"

#include "engine/core/TypeRegistry.h"

void BirdPath::Describe(engine::TypeBuilder<BirdPath>& t) {
    t.Field("startPosition", &BirdPath::startPosition).Field("endPosition", &BirdPath::endPosition);
}
