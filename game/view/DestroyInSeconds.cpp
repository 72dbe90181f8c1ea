/*
 * Schedules the destruction once, in Start, so later changes to secondToDestroy are not read here.
 */
#include "game/view/DestroyInSeconds.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void DestroyInSeconds::Describe(engine::TypeBuilder<DestroyInSeconds>& t) { t.Field("secondToDestroy", &DestroyInSeconds::secondToDestroy); }

void DestroyInSeconds::Start() { engine().Destroy(gameObject(), secondToDestroy); }
