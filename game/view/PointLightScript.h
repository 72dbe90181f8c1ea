// PointLightScript: flickers its object's 2D light every frame between two intensities (fire).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Light2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class PointLightScript : public engine::Behaviour {
public:
    float minIntensity = 0.2f;
    float maxIntensity = 0.5f;

    static void Describe(engine::TypeBuilder<PointLightScript>& t);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Light2D> light;
};
