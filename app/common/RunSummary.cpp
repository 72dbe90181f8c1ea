/*
 * Turns the state of a run into JSON and puts saved progress back from it. RunSummary reads the
 * scene, clock and player itself, then adds the enemy counts from EnemySummary and the saved keys
 * from StoreSummary. RestoreProgress is the inverse of StoreSummary: both go by the table
 * ProgressKeys::ALL, whose kind for each key picks the typed getter, setter and check, so a new
 * kind needs a case in both.
 */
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

engine::Json StoreSummary(const engine::SettingsStore& store) {
    engine::Json values = engine::Json::object();
    for (const ProgressKeys::Key& key : ProgressKeys::ALL) {
        // Absent keys are left out, so that restoring the result does not create keys the store
        // never had.
        if (!store.HasKey(key.name)) continue;
        switch (key.kind) {
            case ProgressKeys::Kind::INT: values[key.name] = store.GetInt(key.name); break;
            case ProgressKeys::Kind::FLOAT: values[key.name] = store.GetFloat(key.name); break;
            case ProgressKeys::Kind::STRING: values[key.name] = store.GetString(key.name); break;
        }
    }
    return values;
}

// Entries are checked and written one by one, stopping at the first that does not fit; those
// before it are already in the store by then. An empty object succeeds and changes nothing.
std::string RestoreProgress(engine::SettingsStore& store, const engine::Json& values) {
    if (!values.is_object()) return "saved progress is a JSON object of keys";
    for (const auto& [name, value] : values.items()) {
        const ProgressKeys::Key* key = nullptr;
        // Taken by reference because `key` must point into the table after the loop has ended.
        for (const ProgressKeys::Key& k : ProgressKeys::ALL)
            if (k.name == name) key = &k;
        if (!key) return "'" + name + "' is not a key the game keeps";
        int i = 0;
        float f = 0;
        switch (key->kind) {
            case ProgressKeys::Kind::INT:
                if (!engine::ToInt(value, i)) return "'" + name + "' holds a whole number";
                store.SetInt(name, i);
                break;
            case ProgressKeys::Kind::FLOAT:
                if (!engine::ToFiniteFloat(value, f)) return "'" + name + "' holds a number";
                store.SetFloat(name, f);
                break;
            case ProgressKeys::Kind::STRING:
                if (!value.is_string()) return "'" + name + "' holds a text";
                store.SetString(name, value.get<std::string>());
                break;
        }
    }
    // An empty string means every entry was accepted.
    return {};
}

namespace {

// An enemy is alive while it is still in the physics world: every kind's death takes it out (a
// skeleton's body stops being simulated, a stomped creature loses its collider).
bool Living(const engine::Behaviour& enemy) {
    if (!enemy.gameObject().activeInHierarchy()) return false;
    const auto colliders = enemy.gameObject().GetComponents<engine::Collider2D>();
    // With no collider at all there is no physics state to judge by, so an active object counts as
    // living. Otherwise one collider still in the world is enough.
    if (colliders.empty()) return true;
    for (const engine::Collider2D* c : colliders)
        if (c->IsInWorld()) return true;
    return false;
}

// The living enemies by registered type name: every kind of the hurtable enemy base, and the
// creatures an EnemyController drives, whoever registers them.
engine::Json EnemySummary(engine::Engine& engine) {
    // Either lookup may find nothing, hence the null check on `base` below; that base then simply
    // matches no behaviour.
    const engine::TypeInfo* bases[] = {engine.types.Find<Platformer::Mechanics::SkeletonController>(),
                                       engine.types.Find("EnemyController")};
    std::map<std::string, int> counts;
    for (const engine::Behaviour* behaviour : engine.activeScene().FindObjectsOfType<engine::Behaviour>()) {
        // typeid looks at the object's dynamic type, so enemies are counted under their concrete
        // type and not under the base that matched. Types unknown to the registry are passed over.
        const engine::TypeInfo* type = engine.types.Find(std::type_index(typeid(*behaviour)));
        if (!type) continue;
        bool enemy = false;
        // The matches are joined into one flag, so a type that derived from both bases would still
        // be counted once.
        for (const engine::TypeInfo* base : bases) enemy = enemy || (base && type->IsA(*base));
        // The entry is made only here, after the living check, which is why a kind with no
        // survivors has no zero in the result.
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
    // Both the tagged object and its controller may be missing; the summary then has no "player"
    // key, and the other parts are still written.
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
