// RiseAndFade: the motion of a floating text: it drifts upward and fades out over its life, so a
// "+5" or a damage number reads at once and then gets out of the way.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class TextMesh;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Platformer::View {

class RiseAndFade : public engine::Behaviour {
public:
    /// Units per second upward.
    float riseSpeed = 1.5f;
    /// Seconds from fully shown to gone; the fade takes the last half.
    float lifetime = 1;

    static void Describe(engine::TypeBuilder<RiseAndFade>& t);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::TextMesh> text;
    float age = 0;
    float startAlpha = 1;
};

}  // namespace Platformer::View
