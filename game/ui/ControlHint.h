// ControlHint: a small key cap beside a menu button naming the key that does the same ("P" by
// Options, "Escape" by Back), or the pad's own button once a gamepad was played last; it follows the
// player's bindings and hides on a touch screen, where there is nothing to press but the button.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class ControlHint : public engine::Behaviour {
public:
    /// The control by its input-script name ("menu", "options").
    std::string control;
    /// Shows the key cap, the pad's glyph or its plain button; the label names a key or a glyphless button.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;

    static void Describe(engine::TypeBuilder<ControlHint>& t);

    void Start() override;
    void Update() override;

private:
    void Show();

    int shownDevice = -1, shownStyle = -1;
    unsigned shownBindings = 0;
};
