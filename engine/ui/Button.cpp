#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

void Button::Press() {
    if (!IsInteractable()) return;
    Ref<Button> self(this);
    for (size_t i = 0; i < onClick.size() && self; ++i) {
        const std::string why = onClick[i].Invoke();
        if (!why.empty()) log().Warning("ui: button '" + gameObject().name() + "': cannot call '" + onClick[i].method + "': " + why);
    }
    // A listener may destroy the button; the copy keeps the loop safe.
    auto copy = listeners;
    for (auto& listener : copy) listener();
}

}  // namespace engine
