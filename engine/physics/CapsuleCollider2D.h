// CapsuleCollider2D: a box of `size` with round ends, standing (VERTICAL) or lying (HORIZONTAL).
// It is built from a rectangle and two circles, so it slides over steps like a pill.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
public:
    enum class Direction { VERTICAL = 0, HORIZONTAL = 1 };
    friend std::span<const EnumName<Direction>> EnumNames(Direction) {
        static constexpr EnumName<Direction> names[] = {
            {Direction::VERTICAL, "Vertical"}, {Direction::HORIZONTAL, "Horizontal"}};
        return names;
    }
    Vector2 size{0.5f, 1.0f};
    Direction direction = Direction::VERTICAL;

    static void Describe(TypeBuilder<CapsuleCollider2D>& t);

    void BuildShapes(std::vector<ColliderShape>& out) const override;
    std::size_t ShapeKey() const override;
};

}  // namespace engine
