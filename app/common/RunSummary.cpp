#include "app/common/RunSummary.h"

#include <map>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/SettingsStore.h"
#include "game/mechanics/enemies/SkeletonController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/progress/ProgressKeys.h"

namespace app {

namespace {

// The saved progress as the run left it: every key the game keeps that is present, with its value.
engine::Json StoreSummary(const engine::SettingsStore& store) {
    engine::Json values = engine::Json::object();
    for (const ProgressKeys::Key& key : ProgressKeys::ALL) {
        if (!store.HasKey(key.name)) continue;
        switch (key.kind) {
            case ProgressKeys::Kind::INT: values[key.name] = store.GetInt(key.name); break;
            case ProgressKeys::Kind::FLOAT: values[key.name] = store.GetFloat(key.name); break;
            case ProgressKeys::Kind::STRING: values[key.name] = store.GetString(key.name); break;
        }
    }
    return values;
}

// An enemy is alive while it is still in the physics world: every kind's death takes it out (a
// skeleton's body stops being simulated, a stomped creature loses its collider).
bool Living(const engine::Behaviour& enemy) {
    if (!enemy.gameObject().activeInHierarchy()) return false;
    const auto colliders = enemy.gameObject().GetComponents<engine::Collider2D>();
    if (colliders.empty()) return true;
    for (const engine::Collider2D* c : colliders)
        if (c->IsInWorld()) return true;
    return false;
}

// The living enemies by registered type name: every kind of the hurtable enemy base, and the
// creatures an EnemyController drives, whoever registers them.
engine::Json EnemySummary(engine::Engine& engine) {
    const engine::TypeInfo* bases[] = {engine.types.Find<Platformer::Mechanics::SkeletonController>(),
                                       engine.types.Find("EnemyController")};
    std::map<std::string, int> counts;
    for (const engine::Behaviour* behaviour : engine.activeScene().FindObjectsOfType<engine::Behaviour>()) {
        const engine::TypeInfo* type = engine.types.Find(std::type_index(typeid(*behaviour)));
        if (!type) continue;
        bool enemy = false;
        for (const engine::TypeInfo* base : bases) enemy = enemy || (base && type->IsA(*base));
        if (enemy && Living(*behaviour)) ++counts[type->name()];
    }
    engine::Json out = engine::Json::object();
    for (const auto& [name, count] : counts) out[name] = count;
    return out;
}

}  // namespace

engine::Json RunSummary(engine::Engine& engine, long frames) {
    engine::Json summary = {{"scene", engine.activeScene().name()}, {"frames", frames}, {"time", engine.time.time()}};
    engine::GameObject* object = engine.FindWithTag("Player");
    auto* player = object ? object->GetComponent<Platformer::Mechanics::PlayerController>() : nullptr;
    if (player) {
        engine::Vector3 p = object->transform().position();
        summary["player"] = {{"x", p.x},
                             {"y", p.y},
                             {"health", player->CurrentHealth()},
                             {"maxHealth", player->maxHealth},
                             {"mana", player->CurrentMana()},
                             {"maxMana", player->maxMana},
                             {"coins", player->numberOfTokens},
                             {"diamonds", player->numberOfDiamonds},
                             {"controlEnabled", player->controlEnabled}};
    }
    summary["enemies"] = EnemySummary(engine);
    summary["store"] = StoreSummary(engine.settings());
    return summary;
}

}  // namespace app
