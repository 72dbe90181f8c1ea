/*
 * Puts a GameController into small scenes and checks what it passes on to the player, the coin
 * text, the shared models and the event simulation. Set-up happens in the first frame: the
 * controller finds the player by its tag, reads the saved statistics from the settings store and
 * fills in the player's fields. A test therefore prepares the store, tags and fields before it
 * runs that frame. The last enabled controller is the current instance and ticks the simulation.
 * The shared models live outside the scenes, so the last tests follow them across scene changes.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/CurrentPlayer.h"
#include "game/core/Simulation.h"
#include "game/mechanics/GameController.h"
#include "game/model/PlatformerModel.h"
#include "game/mechanics/player/PlayerController.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Platformer::Core::Simulation;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// The smallest scene the controller can set itself up in. Build is separate from construction so
// that a test can fill the store first, and it runs no frame, so tags and fields can still be
// changed afterwards.
struct Level {
    std::unique_ptr<Engine> e = MakeTestEngine();
    // The scene owns these objects, so the pointers are good only until it is replaced.
    GameController* controller = nullptr;
    PlayerController* player = nullptr;
    Text* coins = nullptr;

    void Build() {
        Scene& s = e->activeScene();
        GameObject& gc = s.CreateGameObject("GameController");
        controller = &gc.AddComponent<GameController>();
        GameObject& coinText = s.CreateGameObject("CoinText");
        coinText.tag = "CoinText";
        coins = &coinText.AddComponent<Text>();
        GameObject& diamondText = s.CreateGameObject("DiamondText");
        diamondText.tag = "DiamondText";
        diamondText.AddComponent<Text>();
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        player = &p.AddComponent<PlayerController>();
    }
};

struct Noted : Simulation::Event<Noted> {
    // Static, because each scheduled event may be a different object. The test resets it before
    // counting.
    static inline int runs = 0;
    void Execute() override { ++runs; }
};

}  // namespace

TEST(GameController, EmptyStoreGivesDefaultStatistics) {
    Level level;
    level.Build();
    level.e->Frame(FRAME);
    const PlayerController& p = *level.player;
    EXPECT_EQ(p.numberOfTokens, 0);
    EXPECT_EQ(p.maxHealth, 100);
    EXPECT_EQ(p.maxMana, 4);
    EXPECT_EQ(p.minAttackDamege, 16);
    EXPECT_EQ(p.maxAttackDamege, 23);
    EXPECT_FLOAT_EQ(p.attackRange, 0.25f);
    // The coin count is also written to the text tagged "CoinText" during set-up.
    EXPECT_EQ(level.coins->text, "0");
    EXPECT_EQ(level.controller->model->player.get(), level.player);
}

TEST(GameController, SavedStatisticsReachThePlayer) {
    Level level;
    SettingsStore& store = level.e->settings();
    store.SetInt("numberOfCoins", 42);
    store.SetInt("maxHealth", 130);
    store.SetInt("maxMana", 6);
    // The stored keys say "Demage" while the player's fields say "Damege". The keys must match
    // what the controller reads, so the two spellings cannot be unified on one side alone.
    store.SetInt("maxAttackDemage", 30);
    store.SetInt("minAttackDemage", 20);
    store.SetFloat("attackRange", 0.4f);
    level.Build();
    level.e->Frame(FRAME);
    EXPECT_EQ(level.player->numberOfTokens, 42);
    EXPECT_EQ(level.player->maxHealth, 130);
    EXPECT_EQ(level.player->maxMana, 6);
    EXPECT_EQ(level.player->maxAttackDamege, 30);
    EXPECT_EQ(level.player->minAttackDamege, 20);
    EXPECT_FLOAT_EQ(level.player->attackRange, 0.4f);
    EXPECT_EQ(level.coins->text, "42");

    store.SetInt("numberOfCoins", 7);
    // A marker that shows whether UpdateCoins writes the text. It reads the count from the store
    // into the player and leaves the display alone.
    level.coins->text = "unchanged";
    level.controller->UpdateCoins();
    EXPECT_EQ(level.player->numberOfTokens, 7);
    EXPECT_EQ(level.coins->text, "unchanged");
}

// A store edited by hand, or left by a broken build: each value the game cannot play with reads as
// absent (the default), says so, and stays in the file untouched.
TEST(GameController, SavedStatisticsOutsideTheirRangesReadAsAbsent) {
    Level level;
    SettingsStore& store = level.e->settings();
    store.SetInt("numberOfCoins", -5);
    store.SetInt("maxHealth", -100);
    store.SetInt("maxMana", std::numeric_limits<int>::min());
    store.SetInt("maxAttackDemage", 30);
    // The minimum is checked against the maximum in use: 31 is above 30, so the default 16 is
    // taken, which still lies below 30.
    store.SetInt("minAttackDemage", 31);
    store.SetFloat("attackRange", -1.0f);
    level.Build();
    level.e->Frame(FRAME);
    const PlayerController& p = *level.player;
    EXPECT_EQ(p.numberOfTokens, 0);
    EXPECT_EQ(p.maxHealth, 100);
    EXPECT_EQ(p.maxMana, 4);
    EXPECT_EQ(p.maxAttackDamege, 30) << "in range, so kept";
    EXPECT_EQ(p.minAttackDamege, 16) << "above the maximum";
    EXPECT_FLOAT_EQ(p.attackRange, 0.25f);
    EXPECT_TRUE(level.e->log.Contains("store: 'maxHealth' holds -100, outside 1 to 100000; playing with 100"));
    // The fallback passed here is 0, so a result of -100 can come only from the stored value.
    EXPECT_EQ(store.GetInt("maxHealth", 0), -100) << "the file keeps what it had";
}

TEST(GameController, OnlyTheLastEnabledControllerTicks) {
    Level level;
    level.Build();
    GameController& first = *level.controller;
    // Adding the component enables it at once, which makes it the current instance before any
    // frame has run.
    GameController& second = level.e->activeScene().CreateGameObject("Second").AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance.get(), &second);
    first.SetEnabled(false);
    EXPECT_EQ(GameController::Instance.get(), &second) << "disabling a former instance leaves the current one";
    first.SetEnabled(true);
    EXPECT_EQ(GameController::Instance.get(), &first);

    Noted::runs = 0;
    Simulation::Schedule<Noted>();
    Simulation::Schedule<Noted>();
    level.e->Frame(FRAME);
    EXPECT_EQ(Noted::runs, 2) << "each due event runs once, from the current instance's tick";
    first.SetEnabled(false);
    second.SetEnabled(false);
    EXPECT_FALSE(GameController::Instance);
    // This event stays queued: frames go on, but no enabled controller is left to tick the
    // simulation.
    Simulation::Schedule<Noted>();
    level.e->Frame(FRAME);
    EXPECT_EQ(Noted::runs, 2) << "no current instance, no ticking";
}

TEST(GameController, MissingPlayerStopsSetUp) {
    Level level;
    level.Build();
    // The player is looked up in the first frame, so changing the tag after Build still hides it.
    level.player->gameObject().tag = "Untagged";
    level.e->Frame(FRAME);
    EXPECT_TRUE(level.e->log.Contains("no object tagged \"Player\""));
    // A value of 0, and not the default 100, shows that set-up stopped before it reached the
    // statistics.
    EXPECT_EQ(level.player->maxHealth, 0) << "nothing was read";
}

TEST(GameController, TheCurrentPlayerIsTheLevelsUntilTheLevelGoes) {
    // A level that names its player on the controller only still shares it with everyone else.
    Level level;
    level.Build();
    // The model's reference is cleared, so the player can reach CurrentPlayer only if the
    // controller copies its own reference into the model.
    level.controller->playerController = level.player;
    level.controller->model->player = nullptr;
    level.e->Frame(FRAME);
    EXPECT_EQ(Platformer::Core::CurrentPlayer(), level.player);

    level.e->sceneManager.Register("Menu", [](Scene& s) { s.CreateGameObject("Title"); });
    level.e->sceneManager.LoadScene("Menu");
    level.e->Frame(FRAME);
    EXPECT_EQ(Platformer::Core::CurrentPlayer(), nullptr) << "the shared model outlives the level; its player does not";
}

// The shared records outlive every scene; each level starts them from their defaults and gives
// them only its own values.
TEST(GameController, EachLevelStartsTheSharedModelsFromTheirDefaults) {
    auto e = MakeTestEngine();
    auto model = Simulation::GetModel<Platformer::Model::PlatformerModel>();
    auto enemyModel = Simulation::GetModel<Platformer::Model::EnemyModel>();
    // Builds a scene from JSON without making it the running one; SwapScene does that. An
    // exception while building thus comes before any swap.
    auto level = [&](const char* name, const char* json) { return e->assets.BuildScene(name, Json::parse(json), name); };
    e->SwapScene(level("First", R"({"objects": [{"name": "GameController", "components": [{"type": "GameController",
        "model": {"jumpModifier": 2, "vfxHit": true}, "enemyModel": {"hitEffect": {"prefab": "Lamp"}}}]}]})"));
    EXPECT_FLOAT_EQ(model->jumpModifier, 2);
    EXPECT_TRUE(model->vfxHit);
    EXPECT_TRUE(enemyModel->hitEffect) << "a prefab's template outlives the scene";

    // A level that fails to load leaves the running one's values alone.
    EXPECT_THROW(level("Broken", R"({"objects": [{"name": "GameController", "components": [{"type": "GameController",
        "model": {"jumpModifier": 9}, "coinText": "Nowhere"}]}]})"), LoadError);
    // The broken level asks for 9 and names a coinText object it does not contain. The build
    // throws, and the shared record still holds the 2 of the first level.
    EXPECT_FLOAT_EQ(model->jumpModifier, 2);

    e->SwapScene(level("Second", R"({"objects": [{"name": "Spawn"}, {"name": "GameController", "components":
        [{"type": "GameController", "model": {"jumpDeceleration": 0.25, "spawnPoint": "Spawn"}}]}]})"));
    // The second level does not mention jumpModifier, so it reads the default 1.5 and not the 2
    // left by the first.
    EXPECT_FLOAT_EQ(model->jumpModifier, 1.5f);
    EXPECT_FALSE(model->vfxHit);
    EXPECT_FALSE(enemyModel->hitEffect);
    EXPECT_FLOAT_EQ(model->jumpDeceleration, 0.25f);
    EXPECT_EQ(model->spawnPoint.get(), &e->Find("Spawn")->transform());
    auto* controller = e->Find("GameController")->GetComponent<GameController>();
    // The record is reset in place and not replaced, so pointers taken before the first level,
    // such as `model`, still see the current values.
    EXPECT_EQ(controller->model, model) << "still the one shared record";

    e->SwapScene(level("Menu", R"({"objects": []})"));
    EXPECT_FLOAT_EQ(model->jumpDeceleration, 0.5f) << "a scene without a game controller has the defaults";
}

