/*
 * Registers a graphic's data fields; tint is left out as runtime state.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

}  // namespace engine
