/*
 * Turns a loaded scene into a flat list of markers and holds the table that says how each kind
 * looks. FindLevelMarkers queries the scene by component type and appends in a fixed order, from
 * the spawn to the secret areas. Enemies pass through EnemyKind, which picks a single kind from
 * the components on the object. Drawing code looks that kind up in the style table, whose row
 * order is also the legend's order.
 */
#include "app/common/LevelMarkers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/enemies/EnemyController.h"
#include "game/mechanics/enemies/SkeletonControllerArcher.h"
#include "game/mechanics/enemies/SkeletonControllerBoss.h"
#include "game/mechanics/enemies/SkeletonControllerMage.h"
#include "game/mechanics/enemies/SkeletonControllerMelee.h"
#include "game/mechanics/enemies/SkeletonControllerStatic.h"
#include "game/mechanics/enemies/SpiderController.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/mechanics/world/DoorController.h"
#include "game/mechanics/world/LeverController.h"
#include "game/mechanics/world/ShowSecretArea.h"
#include "game/progress/NextLevel.h"

namespace app {

namespace {

using namespace Platformer::Mechanics;

// Colours picked to tell apart on snow, rock and dungeon stone alike; each marker also gets a dark rim.
constexpr MarkerStyle kStyles[] = {
    {MarkerKind::SPAWN, "spawn", MarkerShape::SQUARE, 60, 230, 60},
    {MarkerKind::EXIT, "exit", MarkerShape::SQUARE, 255, 255, 255},
    {MarkerKind::DIAMOND, "diamond", MarkerShape::DIAMOND, 40, 230, 255},
    {MarkerKind::MELEE_SKELETON, "melee skeleton", MarkerShape::CIRCLE, 240, 40, 40},
    {MarkerKind::ARCHER_SKELETON, "archer skeleton", MarkerShape::CIRCLE, 255, 150, 20},
    {MarkerKind::MAGE_SKELETON, "mage skeleton", MarkerShape::CIRCLE, 190, 80, 255},
    {MarkerKind::STATIC_SKELETON, "static skeleton", MarkerShape::CIRCLE, 150, 110, 60},
    {MarkerKind::BOSS_SKELETON, "boss skeleton", MarkerShape::TRIANGLE, 255, 30, 140},
    {MarkerKind::SPIDER, "spider", MarkerShape::CIRCLE, 255, 235, 40},
    {MarkerKind::CREATURE, "patrol creature", MarkerShape::CIRCLE, 255, 150, 200},
    {MarkerKind::LEVER, "lever", MarkerShape::TRIANGLE, 200, 200, 200},
    {MarkerKind::DOOR, "door", MarkerShape::SQUARE, 130, 130, 150},
    {MarkerKind::POTION, "potion", MarkerShape::DIAMOND, 60, 90, 255},
    {MarkerKind::SECRET_AREA, "secret area", MarkerShape::OUTLINE_BOX, 255, 215, 0},
};

engine::Vector2 At(const engine::GameObject& object) { return engine::Vector2(object.transform().position()); }

// The most derived skeleton first: a boss is a melee skeleton too.
bool EnemyKind(const engine::GameObject& object, MarkerKind& kind) {
    // The first match wins, so an object with both a SpiderController and an EnemyController is
    // marked as a spider. When nothing matches, kind is left untouched and the caller must not
    // read it.
    if (object.GetComponent<SkeletonControllerBoss>()) kind = MarkerKind::BOSS_SKELETON;
    else if (object.GetComponent<SkeletonControllerMelee>()) kind = MarkerKind::MELEE_SKELETON;
    else if (object.GetComponent<SkeletonControllerArcher>()) kind = MarkerKind::ARCHER_SKELETON;
    else if (object.GetComponent<SkeletonControllerMage>()) kind = MarkerKind::MAGE_SKELETON;
    else if (object.GetComponent<SkeletonControllerStatic>()) kind = MarkerKind::STATIC_SKELETON;
    else if (object.GetComponent<SpiderController>()) kind = MarkerKind::SPIDER;
    else if (object.GetComponent<EnemyController>()) kind = MarkerKind::CREATURE;
    else return false;
    return true;
}

// Where the player starts: the game controller's spawn point, else an object named for it.
const engine::GameObject* SpawnPoint(const engine::Scene& scene) {
    // A controller without a model, or whose model has no spawn point, is passed over and the next
    // one is asked. The name look-up is the last resort, and the caller checks its result for
    // null.
    for (const GameController* controller : scene.FindObjectsOfType<GameController>())
        if (controller->model && controller->model->spawnPoint) return &controller->model->spawnPoint->gameObject();
    return scene.Find("SpawnPoint");
}

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep pointers
// to its rows, as the legend layout does.
std::span<const MarkerStyle> MarkerStyles() { return kStyles; }

const MarkerStyle& StyleOf(MarkerKind kind) {
    for (const MarkerStyle& style : kStyles)
        if (style.kind == kind) return style;
    // A reference has to refer to something, so a kind without a row gets the spawn's style. A new
    // MarkerKind therefore needs its own row in kStyles to be told apart.
    return kStyles[0];
}

std::vector<LevelMarker> FindLevelMarkers(const engine::Scene& scene) {
    std::vector<LevelMarker> markers;
    // The two empty braces are the min and max corners, which matter only for kinds drawn as a
    // box.
    auto add = [&markers](MarkerKind kind, const engine::GameObject& object) { markers.push_back({kind, At(object), {}, {}}); };
    if (const engine::GameObject* spawn = SpawnPoint(scene)) add(MarkerKind::SPAWN, *spawn);
    for (const NextLevel* exit : scene.FindObjectsOfType<NextLevel>()) add(MarkerKind::EXIT, exit->gameObject());
    for (const CollectibleItem* item : scene.FindObjectsOfType<CollectibleItem>()) {
        using Type = CollectibleItem::CollectibleTypes;
        // Coins get no marker. Whatever is neither a diamond nor a coin counts as a potion, so a
        // collectible type added later would show up as one unless it is handled here.
        if (item->collectibleType == Type::DIAMOND) add(MarkerKind::DIAMOND, item->gameObject());
        else if (item->collectibleType != Type::COIN) add(MarkerKind::POTION, item->gameObject());
    }
    // Enemies: one marker per object, though a skeleton's children carry no controller of their own.
    std::vector<const engine::GameObject*> enemies;
    // Skeletons and the other enemies are found through two separate controller types, so both
    // queries feed one list before the kinds are sorted out.
    for (const engine::Behaviour* b : scene.FindObjectsOfType<SkeletonController>()) enemies.push_back(&b->gameObject());
    for (const engine::Behaviour* b : scene.FindObjectsOfType<EnemyController>()) enemies.push_back(&b->gameObject());
    for (const engine::GameObject* enemy : enemies) {
        MarkerKind kind;
        // A skeleton controller that is none of the kinds EnemyKind knows is left off the picture.
        if (EnemyKind(*enemy, kind)) add(kind, *enemy);
    }
    for (const LeverController* lever : scene.FindObjectsOfType<LeverController>()) add(MarkerKind::LEVER, lever->gameObject());
    for (const DoorController* door : scene.FindObjectsOfType<DoorController>()) add(MarkerKind::DOOR, door->gameObject());
    for (const ShowSecretArea* secret : scene.FindObjectsOfType<ShowSecretArea>()) {
        LevelMarker marker{MarkerKind::SECRET_AREA, At(secret->gameObject()), {}, {}};
        // Without a collider the corners stay empty, and DrawMarkers then falls back to a marker
        // at the object's position.
        if (const auto* box = secret->gameObject().GetComponent<engine::Collider2D>()) {
            const engine::Bounds bounds = box->bounds();
            marker.min = engine::Vector2(bounds.min());
            marker.max = engine::Vector2(bounds.max());
        }
        markers.push_back(marker);
    }
    return markers;
}

}  // namespace app
