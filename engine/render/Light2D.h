// Light2D: a global light sets the scene's ambient light (colour × intensity); a point light adds
// its colour, full inside its inner radius, fading out at the outer one. Once a scene has any light
// the world is multiplied by their sum, so a scene with only point lights is dark around them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { POINT = 0, GLOBAL = 1 };
inline std::span<const EnumName<LightType>> EnumNames(LightType) {
    static constexpr EnumName<LightType> names[] = {{LightType::POINT, "Point"}, {LightType::GLOBAL, "Global"}};
    return names;
}

class Light2D : public Component {
public:
    LightType lightType = LightType::POINT;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    /// World units.
    float pointLightOuterRadius = 3;
    float pointLightInnerRadius = 0;

    static void Describe(TypeBuilder<Light2D>& t);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
