// FPSDisplay: a frame-time readout on a HUD label, smoothed so it can be read. Hidden until the
// player presses F3 (the "fps" control), which shows and hides it, unless the options show it from the start.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class FPSDisplay : public engine::Behaviour {
public:
    /// The smoothed frame time in seconds, in real time (a paused game still has a frame rate).
    float deltaTime = 0;

    static void Describe(engine::TypeBuilder<FPSDisplay>& t);
    /// "16.7 ms (60 fps)" for a frame time of 1/60 s.
    static std::string Format(float deltaTime);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FollowOption();

    engine::Ref<engine::Text> label;
    std::optional<bool> optionSeen;  // the frame-time option as last applied
};
