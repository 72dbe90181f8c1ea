#include "game/ui/BtnEventHandler.h"

#include "engine/core/TypeRegistry.h"

void BtnEventHandler::Describe(engine::TypeBuilder<BtnEventHandler>& t) { t.Field("btnPressed", &BtnEventHandler::btnPressed); }
