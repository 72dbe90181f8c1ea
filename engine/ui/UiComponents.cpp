/*
 * Enters the interface's component types in the type registry under their string names, some with
 * a base type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents(TypeRegistry& types) {
    types.Add<RectTransform>("RectTransform");
    types.Add<Canvas>("Canvas");
    types.Add<Graphic>("Graphic");
    // Graphic goes in ahead of Image and Text, which name it as their base, as Selectable does for
    // Button and Slider.
    types.Add<Image, Graphic>("Image");
    types.Add<Text, Graphic>("Text");
    types.Add<Selectable, Behaviour>("Selectable");
    types.Add<Button, Selectable>("Button");
    types.Add<Slider, Selectable>("Slider");
    types.Add<Joystick, Behaviour>("Joystick");
}

}  // namespace engine
