#include "app/common/RunSummary.h"

#include <nlohmann/json.hpp>

#include "game/mechanics/player/PlayerController.h"

namespace app {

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
    return summary;
}

}  // namespace app
