// Joystick: an on-screen stick. The finger that presses its background drives it until it lifts;
// other fingers go elsewhere (a jump button). Horizontal and vertical values are in [-1, 1] (up is
// positive), zero inside the dead zone, optionally snapped to -1, 0 or 1.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Behaviour, public DragHandler {
public:
    enum class AxisOptions { BOTH = 0, HORIZONTAL = 1, VERTICAL = 2 };
    friend std::span<const EnumName<AxisOptions>> EnumNames(AxisOptions) {
        static constexpr EnumName<AxisOptions> names[] = {
            {AxisOptions::BOTH, "Both"}, {AxisOptions::HORIZONTAL, "Horizontal"}, {AxisOptions::VERTICAL, "Vertical"}};
        return names;
    }

    /// How far the handle travels, in background radii.
    float handleRange = 1;
    /// Deflections up to this fraction of the radius read as zero.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::BOTH;
    bool snapX = false;
    bool snapY = false;
    /// The round area that takes the finger; this object's RectTransform when not set.
    Ref<RectTransform> background;
    /// The knob, a child of the background anchored at its centre.
    Ref<RectTransform> handle;

    static void Describe(TypeBuilder<Joystick>& t);

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    /// The pointer holding the stick, or -1.
    int activePointer() const { return pointer; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    void Follow(Vector2 position);
    void Release();
    float Snap(float value, bool horizontal) const;

    Vector2 input;  // raw deflection, magnitude at most 1, y up
    int pointer = -1;
};

}  // namespace engine
