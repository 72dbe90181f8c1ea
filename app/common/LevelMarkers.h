// LevelMarkers: the things a level designer looks for on a level's overview picture (the spawn,
// the exit, the diamonds, each enemy by kind, levers, doors, potions and secret areas), found in a
// loaded scene by their components.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace app {

enum class MarkerKind {
    SPAWN,
    EXIT,
    DIAMOND,
    MELEE_SKELETON,
    ARCHER_SKELETON,
    MAGE_SKELETON,
    STATIC_SKELETON,
    BOSS_SKELETON,
    SPIDER,
    CREATURE,
    LEVER,
    DOOR,
    POTION,
    SECRET_AREA,
};

enum class MarkerShape { SQUARE, DIAMOND, CIRCLE, TRIANGLE, OUTLINE_BOX };

struct MarkerStyle {
    MarkerKind kind;
    const char* label;
    MarkerShape shape;
    std::uint8_t r, g, b;
};

/// Every kind with its legend label, shape and colour, in legend order.
std::span<const MarkerStyle> MarkerStyles();
const MarkerStyle& StyleOf(MarkerKind kind);

struct LevelMarker {
    MarkerKind kind;
    /// World units: where the thing stands.
    engine::Vector2 position;
    /// World units: the area it covers, for the kinds drawn as a box (secret areas); else zero.
    engine::Vector2 min, max;
};

/// The markers of every active object in the scene, spawn first.
std::vector<LevelMarker> FindLevelMarkers(const engine::Scene& scene);

}  // namespace app
