/*
 * Makes short-lived labels by cloning its own object at a picked item's position; an object not
 * marked shopFloatingText is destroyed destroyTime after it starts.
 */
#include "game/ui/FloatingText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"

void FloatingText::Describe(engine::TypeBuilder<FloatingText>& t) {
    t.Field("shopFloatingText", &FloatingText::shopFloatingText).Field("destroyTime", &FloatingText::destroyTime);
}

void FloatingText::Start() {
    if (!shopFloatingText) engine().Destroy(gameObject(), destroyTime);
}

void FloatingText::ShowFloatingText(const std::string& text, engine::GameObject& pickedItem) {
    engine::GameObject& clone = engine().Instantiate(gameObject(), pickedItem.transform().position(), engine::Quaternion());
    // The text goes to the clone's label, so this object keeps its own.
    if (auto* label = clone.GetComponentInChildren<engine::TextMesh>(true)) label->text = text;
}
