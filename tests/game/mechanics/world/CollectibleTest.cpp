/*
 * Puts items in a small level, moves a player onto them and checks the rewards, the counters, the
 * floating "+N" texts and the removal afterwards. A test places its items first, then calls Start,
 * which adds the collectible controller and runs the first frame, and only then sets player values
 * or calls WalkTo. Pickups come from real trigger overlaps, while the second touch and the bounces
 * are fed in by direct calls. Rewards are read from the player and from the coin and diamond
 * labels.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/mechanics/GameController.h"
#include "game/mechanics/player/PlayerController.h"
#include "game/mechanics/world/CollectibleController.h"
#include "game/mechanics/world/CollectibleItem.h"
#include "game/ui/FloatingText.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace Platformer::Mechanics;
using Kind = CollectibleItem::CollectibleTypes;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// A level with a game controller and its labels, a player that can be walked into items, a
// collectible controller and a floating-text template whose clones the test reads.
struct Field {
    std::unique_ptr<Engine> e = MakeTestEngine();
    PlayerController* player = nullptr;
    Text* coinText = nullptr;
    Text* diamondText = nullptr;
    GameObject* floatingTemplate = nullptr;
    CollectibleController* controller = nullptr;

    Field() {
        Scene& s = e->activeScene();
        s.CreateGameObject("GameController").AddComponent<GameController>();
        coinText = &Label("CoinText");
        diamondText = &Label("DiamondText");
        GameObject& p = s.CreateGameObject("Player");
        p.tag = "Player";
        // Without gravity the player stays at height 0, where the items lie, instead of falling
        // past them.
        p.AddComponent<Rigidbody2D>().SetGravityScale(0);
        p.AddComponent<BoxCollider2D>();
        player = &p.AddComponent<PlayerController>();
        floatingTemplate = &s.CreateGameObject("Floating");
        floatingTemplate->AddComponent<FloatingText>().shopFloatingText = floatingTemplate;  // the template itself stays
        floatingTemplate->AddComponent<TextMesh>();
    }
    // The object gets its name as its tag too, and its Text is returned so that a test can read
    // what was written to it.
    Text& Label(const char* tag) {
        GameObject& go = e->activeScene().CreateGameObject(tag);
        go.tag = tag;
        return go.AddComponent<Text>();
    }
    CollectibleItem& Item(Kind kind, int value, float x, bool isStatic = true) {
        GameObject& go = e->activeScene().CreateGameObject("Item");
        go.transform().localPosition = {x, 0, 0};
        // A trigger reports the overlap without pushing the player's body away.
        go.AddComponent<BoxCollider2D>().isTrigger = true;
        auto& item = go.AddComponent<CollectibleItem>();
        item.collectibleType = kind;
        item.value = value;
        item.isStaticItem = isStatic;
        item.floatingTextPrefab = floatingTemplate;
        return item;
    }
    // Call this once, after the items are placed: the controller is made last, so its first frame
    // already finds them in the scene.
    void Start() {
        controller = &e->activeScene().CreateGameObject("Collectibles").AddComponent<CollectibleController>();
        e->Frame(FRAME);
    }
    void WalkTo(float x) {
        // The body is put straight on the spot, touching nothing on the way; the frames after it
        // let physics notice the overlap and report it.
        player->gameObject().GetComponent<Rigidbody2D>()->SetPosition({x, 0});
        e->RunFrames(3, FRAME);
    }
    // The texts of the "+N" clones shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // The template carries a TextMesh of its own, so it is left out by address; what remains
        // are the clones.
        for (TextMesh* mesh : e->activeScene().FindObjectsOfType<TextMesh>())
            if (&mesh->gameObject() != floatingTemplate) texts.push_back(mesh->text);
        return texts;
    }
};

}  // namespace

TEST(Collectible, EachKindGivesItsRewardAndShowsWhatItAdded) {
    // A potion on a full bar shows "+0". At 90 health a potion of 20 shows its full "+20" although
    // health stops at 100. A coin of value 0 counts as 1, and a diamond of value 5 shows "+5" but
    // adds one diamond.
    struct Case { Kind kind; int value; int health, mana; std::string shown; int coins, diamonds, healthAfter; };
    for (auto c : {Case{Kind::HEATH_POTION, 20, 100, 4, "+0", 0, 0, 100}, Case{Kind::HEATH_POTION, 20, 90, 4, "+20", 0, 0, 100},
                   Case{Kind::MANA_POTION, 1, 100, 4, "+0", 0, 0, 100}, Case{Kind::COIN, 0, 100, 4, "+1", 1, 0, 100},
                   Case{Kind::COIN, 5, 100, 4, "+5", 5, 0, 100}, Case{Kind::DIAMOND, 5, 100, 4, "+5", 0, 1, 100}}) {
        Field f;
        f.Item(c.kind, c.value, 5);
        f.Start();
        // These have to follow Start, because the first frame fills health and mana from their
        // maxima and would overwrite them.
        f.player->SetCurrentHealth(c.health);
        f.player->SetCurrentMana(c.mana);
        f.WalkTo(5);
        EXPECT_EQ(f.Shown(), std::vector<std::string>{c.shown}) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_EQ(f.player->numberOfTokens, c.coins);
        EXPECT_EQ(f.player->numberOfDiamonds, c.diamonds);
        EXPECT_EQ(f.player->CurrentHealth(), c.healthAfter);
        // The label is compared only when the case earns coins; what it reads without a pickup is
        // left open.
        if (c.coins) {
            EXPECT_EQ(f.coinText->text, std::to_string(c.coins));
        }
        if (c.diamonds) {
            EXPECT_EQ(f.diamondText->text, "1/3");
        }
    }
}

TEST(Collectible, ConsumedOnceAndSweptAwayWhileOthersAndNonPlayersLeaveItBe) {
    Field f;
    CollectibleItem& coin = f.Item(Kind::COIN, 1, 5);
    // A Ref turns false once its object is destroyed, so the end of the test can ask about the
    // item without touching freed memory.
    Ref<CollectibleItem> far(&f.Item(Kind::COIN, 1, 40));
    // Something tagged like the player but without its behaviour picks nothing up.
    GameObject& impostor = f.e->activeScene().CreateGameObject("Impostor");
    impostor.tag = "Player";
    // It stands right on the far coin from the first frame on, so that coin staying uncollected
    // shows that the tag alone is not enough.
    impostor.transform().localPosition = {40, 0, 0};
    impostor.AddComponent<Rigidbody2D>().SetGravityScale(0);
    impostor.AddComponent<BoxCollider2D>();
    f.Start();
    ASSERT_EQ(f.controller->collectibles.size(), 2u);
    EXPECT_EQ(coin.collectibleIndex, 0);

    f.WalkTo(5);
    coin.OnPlayerEnter(*f.player);  // a second touch
    EXPECT_EQ(f.player->numberOfTokens, 1);
    EXPECT_EQ(f.Shown().size(), 1u);
    // Taken while the coin still exists; after the frames below the plain reference must not be
    // used again.
    Ref<CollectibleItem> picked(&coin);
    f.e->RunFrames(12, FRAME);  // a sweep (1/12 s) plus the 0.1 s removal
    EXPECT_FALSE(picked);
    EXPECT_TRUE(far);
    EXPECT_FALSE(far->collected);
}

TEST(Collectible, ADriftingItemRestsAfterItsFourthBounceOnAPath) {
    Field f;
    CollectibleItem& loot = f.Item(Kind::COIN, 1, 20, false);
    f.Start();
    EXPECT_EQ(loot._off.y, 5);
    // The sideways part is random, so the test accepts each of the three whole steps; the upward
    // part is fixed at 5.
    EXPECT_TRUE(loot._off.x == -1 || loot._off.x == 0 || loot._off.x == 1);
    GameObject& ground = f.e->activeScene().CreateGameObject("Ground");
    ground.tag = "Path";
    // The ground has no collider, so these calls are the only bounces. Six are made to show that
    // counting stops at the fourth.
    for (int i = 0; i < 6; ++i) loot.DoCollisionProcessor(ground);
    EXPECT_EQ(loot.pathHitCount, 4);
    const Vector3 rest = loot.transform().position();
    f.e->RunFrames(10, FRAME);
    EXPECT_EQ(loot.transform().position().y, rest.y);
}
