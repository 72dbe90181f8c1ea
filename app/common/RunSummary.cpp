#include "app/common/RunSummary.h"

#include <nlohmann/json.hpp>

#include "engine/store/SettingsStore.h"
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
    summary["store"] = StoreSummary(engine.settings());
    return summary;
}

}  // namespace app
