// Slider: a value between minValue and maxValue shown by a fill image (and an optional handle)
// that stretches along the slider. Interactable sliders follow the pointer that pressed them and
// step with left/right while focused; health and mana bars are sliders that are not interactable.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1, BOTTOM_TO_TOP = 2, TOP_TO_BOTTOM = 3 };
    friend std::span<const EnumName<Direction>> EnumNames(Direction) {
        static constexpr EnumName<Direction> names[] = {
            {Direction::LEFT_TO_RIGHT, "LeftToRight"}, {Direction::RIGHT_TO_LEFT, "RightToLeft"},
            {Direction::BOTTOM_TO_TOP, "BottomToTop"}, {Direction::TOP_TO_BOTTOM, "TopToBottom"}};
        return names;
    }

    float minValue = 0;
    float maxValue = 1;
    /// Set through SetValue to keep it in range; the fill always shows the value clamped to the range.
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LEFT_TO_RIGHT;
    /// The fill, its anchors stretched from the start to the value's fraction of its parent.
    Ref<RectTransform> fillRect;
    /// An optional handle, anchored at the value's fraction.
    Ref<RectTransform> handleRect;

    static void Describe(TypeBuilder<Slider>& t);

    /// Sets the value, clamped to the range (and rounded for whole numbers); listeners hear a change.
    void SetValue(float v);
    /// Sets the maximum, keeping the value in range.
    void SetMaxValue(float v);
    void SetMinValue(float v);
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void AddValueListener(std::function<void(float)> listener) { listeners.push_back(std::move(listener)); }

    void Start() override { UpdateVisuals(); }
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool OnMove(MoveDirection direction) override;

    /// Moves the fill and the handle to show the current value.
    void UpdateVisuals();

private:
    void SetFromPointer(Vector2 position);
    bool Horizontal() const { return direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT; }
    bool Reversed() const { return direction == Direction::RIGHT_TO_LEFT || direction == Direction::BOTTOM_TO_TOP; }
    std::vector<std::function<void(float)>> listeners;
};

}  // namespace engine
