/*
 * Registers no fields; the state name comes from the constructor.
 */
#include "game/view/TorchController.h"

#include "engine/core/TypeRegistry.h"

void TorchController::Describe(engine::TypeBuilder<TorchController>&) {}
