/*
 * Exposes no fields or methods to the registry; the behaviour is inherited.
 */
#include "game/view/CandleFireController.h"

#include "engine/core/TypeRegistry.h"

void CandleFireController::Describe(engine::TypeBuilder<CandleFireController>&) {}
