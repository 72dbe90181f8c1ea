// Text: a user-interface label, its text and colour. The UI layer draws it on its canvas.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};

    static void Describe(TypeBuilder<Text>& t) { t.Field("text", &Text::text).Field("color", &Text::color); }
};

}  // namespace engine
