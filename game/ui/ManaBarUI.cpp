/*
 * Makes the two mana setters callable by name through the type description.
 */
#include "game/ui/ManaBarUI.h"

#include "engine/core/TypeRegistry.h"

void ManaBarUI::Describe(engine::TypeBuilder<ManaBarUI>& t) {
    t.Method("SetMaxMana", &ManaBarUI::SetMaxMana).Method("SetMana", &ManaBarUI::SetMana);
}
