/*
 * Checks a loaded scene against the design rules for levels and returns one message per broken
 * rule. CheckLevelDesign runs the checks in turn, each adding to a shared list, so one problem
 * does not hide those found by the others. The diamond and exit checks only count objects. The
 * camera and death zone checks measure against the map area from FindLevelMapArea, so they run
 * only once a tile map has been found.
 */
#include "app/common/LevelDesignChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/common/LevelMapArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/mechanics/world/DeathZone.h"
#include "game/progress/NextLevel.h"
#include "game/progress/SceneController.h"

namespace app {

namespace {

using Platformer::Mechanics::CollectibleItem;

constexpr int kDiamonds = 3;
// Editors snap to pixels, so a bound a pixel off is still the map's edge.
constexpr float kEdgeTolerance = 1.0f / 16;
// A fall out of the map must end in the zone soon after the player leaves the view.
constexpr float kDeepestZoneTop = 6;

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Box(engine::Vector2 min, engine::Vector2 max) {
    return "(" + Number(min.x) + ", " + Number(min.y) + ")–(" + Number(max.x) + ", " + Number(max.y) + ")";
}

// The tolerance is inclusive: 10 and 10.0625 match, 10.07 does not.
bool Near(float a, float b) { return std::fabs(a - b) <= kEdgeTolerance; }

void CheckDiamonds(const engine::Scene& scene, std::vector<std::string>& out) {
    int diamonds = 0;
    for (const CollectibleItem* item : scene.FindObjectsOfType<CollectibleItem>())
        if (item->collectibleType == CollectibleItem::CollectibleTypes::DIAMOND) ++diamonds;
    if (diamonds != kDiamonds)
        out.push_back("a level holds exactly " + std::to_string(kDiamonds) + " diamonds; this one has " + std::to_string(diamonds));
}

void CheckExit(const engine::Scene& scene, std::vector<std::string>& out) {
    const size_t exits = scene.FindObjectsOfType<NextLevel>().size();
    if (exits != 1) out.push_back("a level has exactly one exit (NextLevel); this one has " + std::to_string(exits));
}

void CheckCamera(const engine::Scene& scene, const LevelMapArea& map, std::vector<std::string>& out) {
    const engine::GameObject* object = scene.FindWithTag("MainCamera");
    const engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    const engine::FollowCamera* follow = object ? object->GetComponent<engine::FollowCamera>() : nullptr;
    if (!camera || !follow) {
        out.push_back("the level camera (tagged \"MainCamera\") needs a Camera and a FollowCamera");
        return;
    }
    if (!follow->confineToBounds) {
        // Stops here because the comparisons below only mean something for a camera that is held
        // to its bounds.
        out.push_back("the level camera is not confined to bounds, so it shows what lies outside the map");
        return;
    }
    if (!Near(follow->boundsMin.x, map.min.x) || !Near(follow->boundsMin.y, map.min.y) || !Near(follow->boundsMax.x, map.max.x) ||
        !Near(follow->boundsMax.y, map.max.y))
        out.push_back("the camera bounds " + Box(follow->boundsMin, follow->boundsMax) + " are not the map's area " +
                      Box(map.min, map.max));
    // Separate from the bounds check, so a scene can get both messages: bounds that match the map
    // exactly still show its outside when the map is smaller than the view. For a view 20 wide, a
    // map 19.95 wide passes and one 19.9 wide does not.
    if (map.max.x - map.min.x < camera->viewWidth() - kEdgeTolerance || map.max.y - map.min.y < camera->viewHeight() - kEdgeTolerance)
        out.push_back("the map " + Box(map.min, map.max) + " is smaller than the camera's view (" + Number(camera->viewWidth()) + " × " +
                      Number(camera->viewHeight()) + "), so the view shows outside it");
}

// Zones below every solid tile, together spanning the map's width without a gap.
void CheckDeathZone(const engine::Scene& scene, const LevelMapArea& map, std::vector<std::string>& out) {
    // Without solid ground the map's bottom edge stands in as the height the zones must stay
    // under.
    const float ground = map.hasGround ? map.lowestGround : map.min.y;
    std::vector<std::pair<float, float>> spans;
    bool any = false;
    for (const Platformer::Mechanics::DeathZone* zone : scene.FindObjectsOfType<Platformer::Mechanics::DeathZone>()) {
        const auto* collider = zone->gameObject().GetComponent<engine::Collider2D>();
        if (!collider) continue;
        // Set before the height test, so that zones in the wrong place get a different message
        // from no zones at all. A zone without a collider counts as missing.
        any = true;
        const engine::Bounds b = collider->bounds();
        const float top = b.max().y;
        // With the lowest ground at 1 and the map's bottom at 0, a zone counts when its top lies
        // between -6 and 1.0625. Others are left out of the width check.
        if (top <= ground + kEdgeTolerance && top >= map.min.y - kDeepestZoneTop) spans.emplace_back(b.min().x, b.max().x);
    }
    if (!any) {
        out.push_back("a level needs a death zone (DeathZone) below the map to catch falls");
        return;
    }
    const std::string under = "(its top at most " + Number(ground) + ", below every solid tile, and no more than " +
                              Number(kDeepestZoneTop) + " below the map's bottom, " + Number(map.min.y) + ")";
    if (spans.empty()) {
        out.push_back("no death zone lies under the map " + under);
        return;
    }
    // Sorted by left edge, so the sweep below can extend the covered stretch in one pass.
    std::sort(spans.begin(), spans.end());
    float covered = map.min.x;
    for (const auto& [from, to] : spans) {
        // For a map from x 0 to 40 and zones 0–15, 10–25 and 30–40, covered grows to 15, then 25,
        // and stops at the third, which starts past 25.0625. The message then says they reach only
        // to 25.
        if (from > covered + kEdgeTolerance) break;
        // The maximum keeps a short zone lying inside a longer one from pulling the covered edge
        // back.
        covered = std::max(covered, to);
    }
    if (covered < map.max.x - kEdgeTolerance)
        out.push_back("the death zones under the map " + under + " leave a gap: from x " + Number(map.min.x) +
                      " they reach only to x " + Number(covered) + " of the map's " + Number(map.max.x));
}

}  // namespace

// LevelCheckOptions takes this list as its default, so a level added to the chain must be added
// here to be held to the design rules.
std::vector<std::string> ChainLevels() {
    return {SceneController::levelOneScene, SceneController::levelTwoScene, SceneController::levelThreeScene,
            SceneController::levelFourScene};
}

std::vector<std::string> CheckLevelDesign(const engine::Scene& scene) {
    std::vector<std::string> out;
    CheckDiamonds(scene, out);
    CheckExit(scene, out);
    const LevelMapArea map = FindLevelMapArea(scene);
    if (!map.found) {
        out.push_back("a level needs a tile map");
        // Returns what the first two checks found along with this message; the remaining ones have
        // no area to measure against.
        return out;
    }
    CheckCamera(scene, map, out);
    CheckDeathZone(scene, map, out);
    return out;
}

}  // namespace app
