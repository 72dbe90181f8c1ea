/*
 * Registers the path's two ends as fields under their own names.
 */
#include "game/mechanics/world/PlatformPath.h"

#include "engine/core/TypeRegistry.h"

void PlatformPath::Describe(engine::TypeBuilder<PlatformPath>& t) {
    t.Field("startPosition", &PlatformPath::startPosition).Field("endPosition", &PlatformPath::endPosition);
}
