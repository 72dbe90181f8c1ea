/*
 * Makes the two health setters callable by name through the type description.
 */
#include "game/ui/HealthBarUI.h"

#include "engine/core/TypeRegistry.h"

void HealthBarUI::Describe(engine::TypeBuilder<HealthBarUI>& t) {
    t.Method("SetMaxHealth", &HealthBarUI::SetMaxHealth).Method("SetHealth", &HealthBarUI::SetHealth);
}
