#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/GameControls.h"
#include "game/ui/ErrorPanel.h"
#include "tests/support/InputFeed.h"
#include "tests/support/SimRunner.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
namespace fs = std::filesystem;

namespace {

// A copy of the game's assets with broken levels beside the real ones (and, if asked, in place of one).
struct BrokenAssets {
    fs::path root;
    BrokenAssets() {
        root = fs::temp_directory_path() /
               ("frostbound-broken-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(FROSTBOUND_ASSET_ROOT, root, fs::copy_options::recursive);
    }
    ~BrokenAssets() { fs::remove_all(root); }
    void Scene(const std::string& name, const std::string& json) const { std::ofstream(root / "scenes" / (name + ".json")) << json; }
};

struct BrokenCase {
    const char* scene;
    const char* json;
    const char* message;  // what the load error must say: the file, the object and the field
};

const BrokenCase BROKEN[] = {
    {"BrokenPrefab", R"({"objects": [{"prefab": "Snowman", "name": "Guard"}]})", "scenes/BrokenPrefab.json: object 'Guard'"},
    {"BrokenReference", R"({"objects": [{"name": "Eye", "components": [{"type": "FollowCamera", "follow": "Nowhere"}]}]})",
     "scenes/BrokenReference.json: object 'Eye', field 'FollowCamera.follow'"},
    {"BrokenType", R"({"objects": [{"name": "Bell", "components": [{"type": "AudioSource", "volume": "loud"}]}]})",
     "scenes/BrokenType.json: object 'Bell', field 'AudioSource.volume'"},
    {"BrokenPath", R"({"objects": [{"name": "Horn", "components": [{"type": "AudioSource", "clip": "../../../etc/passwd"}]}]})",
     "scenes/BrokenPath.json: object 'Horn', field 'AudioSource.clip'"},
};

struct Game {
    std::unique_ptr<Engine> e;
    testing_support::InputFeed* feed;
    explicit Game(const fs::path& assets) : e(testing_support::MakeTestEngine(assets.string())) {
        feed = &e->AddModule<testing_support::InputFeed>(e->input);
        e->sceneManager.SetFallbackScene("MainMenuScene");
        EXPECT_TRUE(e->sceneManager.LoadSceneNow("MainMenuScene"));
        e->Frame(FRAME);
    }
    GameObject* panel() const { return e->activeScene().FindIncludingInactive("ErrorPanel/Panel"); }
    std::string message() const { return e->Find("ErrorPanel/Panel/Box/Message")->GetComponent<Text>()->text; }
    Button& button(const std::string& path) const { return *e->Find(path)->GetComponent<Button>(); }
    void Tap(float x, float y) {
        feed->queued.push_back([x, y](Input& in) {
            in.AddPointer({0, {x, y}, true});
            in.AddPointer({0, {x, y}, false});
        });
        e->RunFrames(2, FRAME);
    }
};

}  // namespace

// Whatever is wrong with a level, asking for it from the menu lands back on the menu with the
// loader's message on screen, and the log keeps it.
TEST(ErrorPanel, ABrokenLevelReturnsToTheMenuAndSaysWhy) {
    BrokenAssets assets;
    for (const BrokenCase& c : BROKEN) assets.Scene(c.scene, c.json);
    Game game(assets.root);
    ASSERT_FALSE(game.panel()->activeSelf()) << "a menu opened normally shows no notice";
    for (const BrokenCase& c : BROKEN) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(game.e->sceneManager.LoadScene(c.scene));
        game.e->RunFrames(2, FRAME);
        EXPECT_EQ(game.e->activeScene().name(), "MainMenuScene");
        ASSERT_TRUE(game.panel()->activeInHierarchy());
        EXPECT_NE(game.message().find(c.message), std::string::npos) << game.message();
        EXPECT_EQ(game.e->Find("ErrorPanel/Panel/Box/Title")->GetComponent<Text>()->text,
                  "\"" + std::string(c.scene) + "\" could not be loaded");
        EXPECT_TRUE(game.e->log.Contains(std::string("scene: cannot load '") + c.scene + "': " + c.message));
        EXPECT_FALSE(game.button("Canvas/Level 1").interactable) << "the menu waits behind the notice";
        game.feed->Press(Platformer::Controls::MENU);
        game.e->RunFrames(2, FRAME);
        game.feed->Release(Platformer::Controls::MENU);
        EXPECT_FALSE(game.panel()->activeSelf());
        EXPECT_TRUE(game.button("Canvas/Level 1").interactable);
    }
}

// The menu's own level button, with the level's data broken: the notice opens, and each way a player
// has of closing it (touch or mouse on Back, the keyboard or gamepad's submit) gives the menu back.
TEST(ErrorPanel, ClosesByTouchAndByKeyboard) {
    BrokenAssets assets;
    assets.Scene("Tutorial_level_winter", R"({"objects": [{"prefab": "Snowman", "name": "Guard"}]})");
    Game game(assets.root);
    auto openFromLevelOne = [&] {
        game.button("Canvas/Level 1").Press();
        game.e->RunFrames(2, FRAME);
        ASSERT_EQ(game.e->activeScene().name(), "MainMenuScene");
        ASSERT_TRUE(game.panel()->activeInHierarchy());
        EXPECT_NE(game.message().find("scenes/Tutorial_level_winter.json: object 'Guard'"), std::string::npos) << game.message();
    };

    openFromLevelOne();
    game.Tap(0.1f, 0.9f);  // beside the box: the dim backdrop takes it
    EXPECT_TRUE(game.panel()->activeSelf());
    game.Tap(0.5f, 1.0f - 170.0f / 720.0f);  // the Back button, at the foot of the box
    EXPECT_FALSE(game.panel()->activeSelf());

    openFromLevelOne();
    auto* ui = game.e->GetModule<UiModule>();
    EXPECT_EQ(ui->eventSystem().selected(), &game.button("ErrorPanel/Panel/Box/Back")) << "focus waits on Back";
    game.feed->Press(Platformer::Controls::SUBMIT);
    game.e->RunFrames(2, FRAME);
    game.feed->Release(Platformer::Controls::SUBMIT);
    EXPECT_FALSE(game.panel()->activeSelf());
    EXPECT_TRUE(game.button("Canvas/Play").interactable);

    // A phone's back button closes it and stays on the menu; only the next one leaves the game.
    openFromLevelOne();
    game.feed->Press(Platformer::Controls::BACK);
    game.e->RunFrames(2, FRAME);
    game.feed->Release(Platformer::Controls::BACK);
    game.e->Frame(FRAME);
    EXPECT_FALSE(game.panel()->activeSelf());
    EXPECT_FALSE(game.e->IsQuitRequested());

    ASSERT_TRUE(game.e->sceneManager.LoadScene("MainMenuScene"));
    game.e->RunFrames(2, FRAME);
    EXPECT_FALSE(game.panel()->activeSelf()) << "the failure is shown once, not on every later visit";
}

// A message too long for the panel is cut between characters, and says where the rest is.
TEST(ErrorPanel, ALongMessageIsCutCleanly) {
    BrokenAssets assets;
    std::string name = "x";  // puts the cut inside a two-byte letter
    while (name.size() < 2 * ErrorPanel::MAX_MESSAGE) name += "Снеговик ";
    assets.Scene("BrokenLong", R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "AudioSource", "volume": "loud"}]}]})");
    Game game(assets.root);
    ASSERT_TRUE(game.e->sceneManager.LoadScene("BrokenLong"));
    game.e->RunFrames(2, FRAME);
    ASSERT_TRUE(game.panel()->activeInHierarchy());
    const std::string shown = game.message();
    EXPECT_EQ(shown.rfind("scenes/BrokenLong.json: object '", 0), 0u) << shown;
    EXPECT_NE(shown.find("(the game's log holds the whole message)"), std::string::npos);
    EXPECT_LT(shown.size(), ErrorPanel::MAX_MESSAGE + 80);
    const std::string kept = shown.substr(0, shown.find(" ..."));
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(static_cast<unsigned char>(kept.back()) & 0xC0, 0xC0) << "no character is left half";
    EXPECT_TRUE(game.e->log.Contains(name)) << "the log keeps it whole";
}

TEST(ErrorPanel, SimReportsTheBrokenSceneAndFails) {
    BrokenAssets assets;
    assets.Scene("Broken", BROKEN[2].json);
    const testing_support::SimRun run =
        testing_support::Sim("--assets " + testing_support::ShellQuoted(assets.root.string()) + " --scene Broken --frames 5");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("scenes/Broken.json: object 'Bell', field 'AudioSource.volume'"), std::string::npos) << run.out;
}
