#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/shop/BlackSmithController.h"
#include "game/shop/ShopManager.h"
#include "game/ui/OptionsMenu.h"
#include "tests/support/InputFeed.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::GameController;
using Platformer::Mechanics::PlayerController;
namespace Controls = Platformer::Controls;
using testing_support::FRAME;

namespace {

// The Sandbox with its blacksmith on the steps and the shop screen, on a store the test fills first.
struct Shop {
    std::unique_ptr<Engine> e;
    testing_support::InputFeed* keys = nullptr;

    explicit Shop(const std::function<void(SettingsStore&)>& progress = {}, std::string save = ":memory:")
        : e(testing_support::MakeTestEngine(std::string(FROSTBOUND_SOURCE_DIR) + "/assets", std::move(save))) {
        if (progress) progress(e->settings());
        keys = &e->AddModule<testing_support::InputFeed>(e->input);
        Load();
    }
    void Load() {
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("Sandbox"));
        e->RunFrames(2, FRAME);
        // Held from here: a closed shop is inactive, and searches skip inactive objects.
        manager = e->FindComponentWithTag<ShopManager>("ShopCanvas");
        EXPECT_TRUE(manager);
    }
    Ref<ShopManager> manager;
    PlayerController& player() { return *e->FindComponentWithTag<PlayerController>("Player"); }
    BlackSmithController& smith() { return *e->FindComponentWithTag<BlackSmithController>("NpcShop"); }
    ShopManager& shop() { return *manager; }
    // The catalogue's order: health, mana, damage, range, skin.
    Button& buy(int item) { return *manager->myPurchaseBtns.at(item); }
    std::string text(const std::string& path) { return e->Find(path)->GetComponent<Text>()->text; }
    std::string hudCoins() { return text("Hud/Coins"); }
    std::string shopCoins() { return text("ShopCanvas/Window/Coins"); }
    void tap(Control control) {
        keys->Press(control);
        e->Frame(FRAME);
        keys->Release(control);
        e->Frame(FRAME);
    }
    std::string focused() {
        Selectable* s = e->GetModule<UiModule>()->eventSystem().selected();
        if (!s) return "nothing";
        const Transform* parent = s->transform().parent();
        return (parent ? parent->gameObject().name() + "/" : "") + s->gameObject().name();
    }
    void standAt(float x, float y) {
        player().Teleport({x, y, 0});
        e->RunFrames(3, FRAME);
    }
};

}  // namespace

// Each purchase changes the player at once and saves the upgrade with the coins left; too few coins
// change nothing, in the player or the store.
TEST(Shop, APurchaseSavesItsUpgradeWithTheCoinsLeftAndNothingWhenCoinsAreShort) {
    struct Case {
        const char* panel;
        void (ShopManager::*purchase)(int);
        int index, cost;
        const char* key;
        std::function<float(const PlayerController&)> stat;
        float before, after;
    };
    const Case cases[] = {
        {"Health", &ShopManager::PurchaseHP, 0, 30, "maxHealth", [](auto& p) { return float(p.maxHealth); }, 100, 110},
        {"Mana", &ShopManager::PurchaseMana, 1, 40, "maxMana", [](auto& p) { return float(p.maxMana); }, 4, 5},
        {"Damage", &ShopManager::PurchaseAtckDemage, 2, 60, "maxAttackDemage", [](auto& p) { return float(p.maxAttackDamege); }, 23, 28},
        {"Range", &ShopManager::PurchaseAttackRange, 3, 50, "attackRange", [](auto& p) { return p.attackRange; }, 0.25f, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string panel = c.panel;
        Shop rich([](SettingsStore& s) { s.SetInt("numberOfCoins", 100); });
        rich.player().TakeDamage(30);
        (rich.shop().*c.purchase)(c.index);
        const SettingsStore& store = rich.e->settings();
        const int left = 100 - c.cost;
        EXPECT_FLOAT_EQ(c.stat(rich.player()), c.after);
        EXPECT_EQ(store.GetInt("numberOfCoins", -1), left);
        EXPECT_FLOAT_EQ(panel == "Range" ? store.GetFloat(c.key) : float(store.GetInt(c.key)), c.after);
        EXPECT_EQ(rich.player().numberOfTokens, left);
        EXPECT_EQ(rich.hudCoins(), std::to_string(left));
        EXPECT_EQ(rich.shopCoins(), std::to_string(left));
        if (panel == "Health") {
            EXPECT_EQ(rich.player().CurrentHealth(), 110) << "a full heal";
        }
        if (panel == "Damage") {
            EXPECT_EQ(rich.player().minAttackDamege, 21);
            EXPECT_EQ(store.GetInt("minAttackDemage"), 21);
        }

        Shop poor([&](SettingsStore& s) { s.SetInt("numberOfCoins", c.cost - 1); });
        EXPECT_FALSE(poor.buy(c.index).interactable);
        (poor.shop().*c.purchase)(c.index);
        EXPECT_FLOAT_EQ(c.stat(poor.player()), c.before);
        EXPECT_FALSE(poor.e->settings().HasKey(c.key));
        EXPECT_EQ(poor.e->settings().GetInt("numberOfCoins"), c.cost - 1);
        EXPECT_EQ(poor.player().numberOfTokens, c.cost - 1);
    }
}

// The shipped wares stay for sale up to their caps: health, mana and reach stop when met exactly
// (the reach steps are exact in floats), damage as soon as it reaches or passes its cap.
TEST(Shop, EachItemStopsSellingAtItsCapAndTheSkinStaysLocked) {
    struct Case {
        const char* panel;
        void (ShopManager::*purchase)(int);
        int index, purchases;
    };
    for (const Case& c : {Case{"Health", &ShopManager::PurchaseHP, 0, 5}, Case{"Mana", &ShopManager::PurchaseMana, 1, 4},
                          Case{"Damage", &ShopManager::PurchaseAtckDemage, 2, 4}, Case{"Range", &ShopManager::PurchaseAttackRange, 3, 2}}) {
        SCOPED_TRACE(c.panel);
        Shop shop([](SettingsStore& s) { s.SetInt("numberOfCoins", 100000); });
        int bought = 0;
        while (shop.buy(c.index).interactable && bought < 20) {
            (shop.shop().*c.purchase)(c.index);
            ++bought;
        }
        EXPECT_EQ(bought, c.purchases);
        EXPECT_FALSE(shop.buy(4).interactable);
        EXPECT_EQ(shop.buy(4).gameObject().GetComponentInChildren<Text>(true)->text, "Locked");
    }
}

// What was bought is the player's in the next level: the game controller reads it back.
TEST(Shop, AnUpgradeReachesThePlayerOnTheNextLevelLoad) {
    const std::string save = (std::filesystem::temp_directory_path() / ("frostbound-shop-" + std::to_string(::getpid()) + ".db")).string();
    std::filesystem::remove(save);
    {
        Shop shop([](SettingsStore& s) { s.SetInt("numberOfCoins", 200); }, save);
        shop.shop().PurchaseHP(0);
        shop.shop().PurchaseAttackRange(3);
        shop.Load();
        EXPECT_EQ(shop.player().maxHealth, 110);
        EXPECT_EQ(shop.player().CurrentHealth(), 110);
        EXPECT_FLOAT_EQ(shop.player().attackRange, 0.375f);
        EXPECT_EQ(shop.player().numberOfTokens, 120);
        EXPECT_EQ(shop.hudCoins(), "120");
    }
    // And it was on disk, not only in the running game.
    SettingsStore reopened(save);
    EXPECT_EQ(reopened.GetInt("maxHealth"), 110);
    EXPECT_EQ(reopened.GetInt("numberOfCoins"), 120);
    std::filesystem::remove(save);
}

// Walking up to the blacksmith shows his bubble and he looks up; walking away he goes back to his anvil.
// A strike at him opens the shop and the player stands frozen until it closes.
TEST(Shop, TheStrikeOpensTheShopAndFreezesThePlayerUntilItCloses) {
    Shop shop([](SettingsStore& s) { s.SetInt("numberOfCoins", 100); });
    GameObject& bubble = *shop.smith().dialog;
    auto state = [&] { return shop.smith().gameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name; };
    EXPECT_FALSE(bubble.activeSelf());
    shop.standAt(16.6f, 6);
    EXPECT_TRUE(bubble.activeSelf());
    EXPECT_EQ(state(), "idle");
    shop.standAt(12, 5);
    EXPECT_FALSE(bubble.activeSelf());
    EXPECT_EQ(state(), "action");

    shop.standAt(16.6f, 6);
    shop.tap(Controls::ATTACK);
    EXPECT_TRUE(shop.shop().isOpen());
    EXPECT_FALSE(bubble.activeSelf());
    EXPECT_EQ(shop.shopCoins(), "100");
    const float x = shop.player().transform().position().x;
    shop.keys->Press(Controls::LEFT);
    shop.e->RunFrames(30, FRAME);
    shop.keys->Release(Controls::LEFT);
    shop.e->Frame(FRAME);
    EXPECT_NEAR(shop.player().transform().position().x, x, 0.01f) << "frozen while the shop shows";

    shop.shop().CloseShop();
    EXPECT_FALSE(shop.shop().isOpen());
    EXPECT_TRUE(bubble.activeSelf());
    shop.keys->Press(Controls::LEFT);
    shop.e->RunFrames(30, FRAME);
    EXPECT_LT(shop.player().transform().position().x, x - 1) << "free again";
}

// Keys and gamepad alone: nothing in the hidden shop takes focus; once open, the tabs and every
// purchase button are reached, Close closes it, and the menu key closes it without leaving the level.
TEST(Shop, KeysReachEveryItemAndCloseTheShop) {
    Shop shop([](SettingsStore& s) { s.SetInt("numberOfCoins", 1000); });
    shop.tap(Controls::DROP);
    EXPECT_EQ(shop.focused(), "nothing") << "a hidden shop's buttons cannot be focused";

    shop.smith().OpenShop();
    struct Step {
        Control key;
        const char* focus;
    };
    const Step steps[] = {
        {Controls::DROP, "Tabs/Skills"}, {Controls::DROP, "Health/Buy"},   {Controls::RIGHT, "Mana/Buy"},
        {Controls::UP, "Window/Close"},  {Controls::LEFT, "Tabs/Skins"},   {Controls::LEFT, "Tabs/Weapons"},
        {Controls::SUBMIT, "Tabs/Weapons"}, {Controls::DROP, "Damage/Buy"}, {Controls::RIGHT, "Range/Buy"},
        {Controls::SUBMIT, "Range/Buy"}, {Controls::UP, "Window/Close"},
    };
    for (const Step& s : steps) {
        shop.tap(s.key);
        EXPECT_EQ(shop.focused(), s.focus) << shop.e->input.ControlName(s.key);
    }
    EXPECT_FLOAT_EQ(shop.player().attackRange, 0.375f) << "confirming a purchase button buys";
    shop.tap(Controls::SUBMIT);
    EXPECT_FALSE(shop.shop().isOpen());
    EXPECT_TRUE(shop.player().enabled());

    shop.smith().OpenShop();
    shop.tap(Controls::MENU);
    shop.e->RunFrames(3, FRAME);
    ASSERT_EQ(shop.e->activeScene().name(), "Sandbox") << "the menu key closed the shop only";
    EXPECT_FALSE(shop.shop().isOpen());
    // A phone's back button closes it too, and does not pause the level behind it.
    shop.smith().OpenShop();
    shop.tap(Controls::BACK);
    EXPECT_FALSE(shop.shop().isOpen());
    EXPECT_FALSE(shop.e->Find("Options")->GetComponent<OptionsMenu>()->isOpen());
    EXPECT_EQ(shop.e->time.timeScale, 1);
    shop.tap(Controls::MENU);
    shop.e->RunFrames(3, FRAME);
    EXPECT_EQ(shop.e->activeScene().name(), "MainMenuScene") << "and then leaves the level as before";
}

// An item file that is missing, incomplete or wrong stops the load, naming the item's file.
TEST(ShopItems, ABrokenItemFileNamesItself) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("frostbound-shop-items-" + std::to_string(::getpid()));
    fs::create_directories(root / "shop");
    struct Case {
        const char* item;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"gone", nullptr, "field 'ShopManager.shopItemsSO': no shop item 'gone' (shop/gone.json)"},
        {"short", R"({"title": "t"})", "shop/short.json: missing field 'description'"},
        {"typo", R"({"title": "t", "description": "d", "baseCost": 5, "category": "SKILL", "itemType": "HEALTH",
                   "image": "shop/item_health", "valueStat": 1, "maxValToBuy": 2})", "shop/typo.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.text) std::ofstream(root / "shop" / (std::string(c.item) + ".json")) << c.text;
        auto e = testing_support::MakeTestEngine(root.string());
        const Json scene = {{"objects", {{{"name", "Shop"}, {"components", {{{"type", "ShopManager"}, {"shopItemsSO", {c.item}}}}}}}}};
        try {
            e->assets.BuildScene("Items", scene, "scenes/Items.json");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    fs::remove_all(root);
}
