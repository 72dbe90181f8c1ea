// FloatingText: a short-lived word or number popping up in the level (damage dealt, "+5" for coins).
// Called on the template; each call shows a new clone, which removes itself after destroyTime.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class FloatingText : public engine::Behaviour {
public:
    /// When set, clones stay until something else removes them.
    engine::Ref<engine::GameObject> shopFloatingText;
    float destroyTime = 3;

    static void Describe(engine::TypeBuilder<FloatingText>& t);

    void Start() override;
    /// Shows `text` at `pickedItem`'s position in a new clone of this template.
    void ShowFloatingText(const std::string& text, engine::GameObject& pickedItem);
};
