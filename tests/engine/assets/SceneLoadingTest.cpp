/*
 * Checks how scenes are put together from JSON and prefabs, how the scene manager switches between
 * them, and how bad input is turned down. Scenes come in by two routes: BuildScene takes JSON held
 * in memory and returns the scene to the caller, while LoadScene and LoadSceneNow go by name and
 * change the active scene. LoadScene takes effect when a frame is run, so those tests call Frame
 * before looking at the result. Each test makes its own engine, so logs and registered scenes do
 * not carry over. Tests that need broken files write them to a scratch folder and pass it as the
 * asset root.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/mechanics/GameController.h"
#include "game/model/PlatformerModel.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::GameController;
using testing_support::MakeTestEngine;

TEST(SceneLoading, PrefabInstancesOverridesAndReferences) {
    auto e = MakeTestEngine();
    // ASSERT rather than EXPECT, since the lookups below dereference objects that exist only if
    // the scene loaded. The last log line is printed because the call itself returns just a bool.
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall")) << e->log.Lines().back().text;
    EXPECT_EQ(e->log.WarningCount(), 0);
    GameObject* left = e->Find("LeftLamp");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->tag, "Lootable");
    EXPECT_EQ(left->layer, e->layers.NameToLayer("Pickup"));
    EXPECT_FLOAT_EQ(left->GetComponent<AudioSource>()->volume, 0.75f);
    EXPECT_FLOAT_EQ(left->transform().position().x, -3);
    EXPECT_EQ(e->Find("LeftLamp/Glow")->GetComponent<Text>()->text, "lamp");
    EXPECT_EQ(e->Find("RightLamp"), nullptr) << "inactive instance";
    // Find skips inactive objects, so this second lookup separates an instance that was created
    // inactive from one that was never created.
    EXPECT_NE(e->activeScene().FindIncludingInactive("RightLamp"), nullptr);

    auto* gc = e->Find("GameController")->GetComponent<GameController>();
    // The scene gives references as text, and they must end up as the very component on the named
    // object, so pointers are compared rather than contents.
    EXPECT_EQ(gc->coinText.get(), e->Find("Hud/Coins")->GetComponent<Text>());
    EXPECT_EQ(gc->audioSource.get(), left->GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(gc->model->jumpModifier, 2);
    EXPECT_EQ(gc->model->spawnPoint.get(), &e->Find("Spawn")->transform());
    // Compares addresses: a controller that filled a private copy would still pass the
    // jumpModifier check above, while code asking Simulation for the model would miss the value.
    EXPECT_EQ(gc->model, Platformer::Core::Simulation::GetModel<Platformer::Model::PlatformerModel>())
        << "the editor values fill the one shared record";
}

TEST(SceneLoading, ErrorsNameFileObjectAndField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Expected texts are matched as substrings, so some rows give only the telling part. 1e300
    // fits a double but not a float, whose limit is about 3.4e38, and 10000000000 is above the int
    // limit of 2147483647. 4294967296 is 2^32: cut to 32 bits it becomes 0, and 4294967297 becomes
    // 1, so a check made after narrowing would see a small, plausible number. The 'Loop' row
    // expects the prefab's own file in the message instead of bad.json.
    const Case cases[] = {
        {R"({"objects":[{"name":"Box","components":[{"type":"AudioSource","volum":1}]}]})",
         "bad.json: object 'Box', field 'AudioSource.volum': unknown field 'volum' of AudioSource"},
        {R"({"objects":[{"name":"Box","components":[{"type":"AudioSource","volume":"loud"}]}]})",
         "bad.json: object 'Box', field 'AudioSource.volume': expected a number"},
        // Valid JSON, but no float (or int) can hold it.
        {R"({"objects":[{"name":"Box","components":[{"type":"AudioSource","volume":1e300}]}]})",
         "bad.json: object 'Box', field 'AudioSource.volume': the number is out of range"},
        {R"({"objects":[{"name":"Box","position":[0,-1e300]}]})", "bad.json: object 'Box', field 'position': a number is out of range"},
        {R"({"objects":[{"name":"Box","components":[{"type":"TextMesh","sortingOrder":10000000000}]}]})",
         "bad.json: object 'Box', field 'TextMesh.sortingOrder': the integer is out of range"},
        {R"({"objects":[{"name":"Box","components":[{"type":"Frobnicator"}]}]})",
         "bad.json: object 'Box', field 'components': unknown component type 'Frobnicator'"},
        {R"({"objects":[{"name":"GC","components":[{"type":"GameController","coinText":"Nowhere"}]}]})",
         "bad.json: object 'GC', field 'GameController.coinText': dangling reference 'Nowhere'"},
        {R"({"objects":[{"name":"GC","components":[{"type":"GameController","coinText":"GC"}]}]})",
         "bad.json: object 'GC', field 'GameController.coinText': 'GC' has no component of the referenced type"},
        {R"({"objects":[{"name":"GC","components":[{"type":"GameController","model":{"jumpModifer":1}}]}]})",
         "bad.json: object 'GC', field 'GameController.model.jumpModifer': unknown field 'jumpModifer'"},
        {R"({"objects":[{"name":"Box","tag":"Plyer"}]})", "bad.json: object 'Box', field 'tag': unknown tag 'Plyer'"},
        {R"({"objects":[{"name":"Box","layer":"Lava"}]})", "bad.json: object 'Box', field 'layer': unknown layer \"Lava\""},
        {R"({"objects":[{"name":"Box","colour":1}]})", "bad.json: object 'Box': unknown key 'colour'"},
        {R"({"objects":[{"prefab":"Ghost"}]})",
         "bad.json: object 'Ghost': prefab 'Ghost' cannot be loaded: assets: there is no prefab named 'Ghost'"},
        {R"({"objects":[{"prefab":"Loop"}]})", "prefabs/Loop.json: the prefab contains itself"},
        {R"({"objects":[{"prefab":"../scenes/Hall"}]})", "is not a valid prefab name"},
        {R"({"objects":[{"prefab":"Lamp","fields":{"Text.text":"x"}}]})",
         "bad.json: object 'Lamp', field 'Text.text': the object has no Text"},
        {R"({"objects":[{"prefab":"Lamp","fields":{"Wick/Text.text":"x"}}]})",
         "bad.json: object 'Lamp', field 'Wick/Text.text': the object has no child 'Wick'"},
        {R"({"objects":[{"prefab":"Lamp","fields":{"Glow/AudioSource.volume":1}}]})",
         "bad.json: object 'Lamp', field 'Glow/AudioSource.volume': 'Glow' has no AudioSource"},
        {R"({"objects":[], "lighting": {}})", "bad.json: unknown top-level key 'lighting'"},
        // Numbers that do not fit are refused, never truncated into a valid value.
        {R"({"objects":[{"name":"Box","layer":4294967296}]})", "bad.json: object 'Box', field 'layer': unknown layer 4294967296"},
        {R"({"objects":[{"name":"Box","components":[{"type":"Rigidbody2D","bodyType":4294967297}]}]})",
         "field 'Rigidbody2D.bodyType': no value 4294967297"},
        {R"({"objects":[{"name":"Box","components":[{"type":"Rigidbody2D","bodyType":99}]}]})",
         "field 'Rigidbody2D.bodyType': no value 99"},
        {R"({"objects":[{"name":"Box","components":[{"type":"TextMesh","sortingOrder":1.5}]}]})",
         "field 'TextMesh.sortingOrder': expected an integer"},
    };
    for (const Case& c : cases) {
        // A fresh engine for each row keeps whatever a failed build leaves behind out of the next
        // one.
        auto e = MakeTestEngine();
        try {
            // Only LoadError is caught, so a row must itself be well-formed JSON; a typo in the
            // table would throw the parser's own exception and fail the test.
            e->assets.BuildScene("Bad", Json::parse(c.json), "bad.json");
            // Reached only when nothing was thrown. It is non-fatal, so the remaining rows still
            // run.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// An instance sets fields of its prefab's own child objects by their path, and only its own copy changes.
TEST(SceneLoading, OverridesReachThePrefabsChildren) {
    auto e = MakeTestEngine();
    // The key reads as child path, slash, component type, dot, field: 'Glow/Text.text' is the text
    // field of the Text on the child 'Glow'. Instance B has no overrides and comes second, so it
    // would show 'lit' if A's override had been written into shared prefab data.
    const Json scene = Json::parse(R"({"objects":[{"prefab":"Lamp","name":"A","fields":{"Glow/Text.text":"lit"}},
                                                   {"prefab":"Lamp","name":"B"}]})");
    auto built = e->assets.BuildScene("Two", scene, "two.json");
    EXPECT_EQ(built->Find("A/Glow")->GetComponent<Text>()->text, "lit");
    EXPECT_EQ(built->Find("B/Glow")->GetComponent<Text>()->text, "lamp");
}

TEST(SceneLoading, UnknownOrBrokenSceneLeavesCurrentSceneRunning) {
    auto e = MakeTestEngine();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall"));
    // An unknown name is refused at once with false. The frame is still run, to show that no
    // switch was left pending.
    EXPECT_FALSE(e->sceneManager.LoadScene("Atlantis"));
    e->Frame(testing_support::FRAME);
    EXPECT_EQ(e->activeScene().name(), "Hall");
    EXPECT_TRUE(e->log.Contains("scene: there is no scene named 'Atlantis'; staying in 'Hall'"));

    // The name is registered, so LoadScene accepts it and returns true; the failure comes only
    // when the builder runs during the frame and asks for a prefab that does not exist. A true
    // result therefore means accepted, not loaded.
    e->sceneManager.Register("Broken", [](Scene& s) { s.engine().assets.Prefab("Ghost"); });
    EXPECT_TRUE(e->sceneManager.LoadScene("Broken"));
    e->Frame(testing_support::FRAME);
    EXPECT_EQ(e->activeScene().name(), "Hall");
    EXPECT_TRUE(e->log.Contains("scene: cannot load 'Broken'"));
}

// With a fallback, a failed load goes there and hands it the failure once; a fallback that fails
// too leaves the current scene running rather than nothing at all.
TEST(SceneLoading, FailedLoadGoesToTheFallbackWithItsReason) {
    auto e = MakeTestEngine();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall"));
    // The fallback is set by name before 'Menu' is registered, so it has to be looked up when a
    // load fails, not here.
    e->sceneManager.SetFallbackScene("Menu");
    e->sceneManager.Register("Menu", [](Scene& s) { s.CreateGameObject("Title"); });
    e->sceneManager.Register("Broken", [](Scene& s) { s.engine().assets.Prefab("Ghost"); });

    EXPECT_TRUE(e->sceneManager.LoadScene("Broken"));
    e->Frame(testing_support::FRAME);
    EXPECT_EQ(e->activeScene().name(), "Menu");
    EXPECT_TRUE(e->log.Contains("scene: cannot load 'Broken': "));
    // Taking the failure also clears it, so keep the result; the second call below must come back
    // empty.
    auto failure = e->sceneManager.TakeLoadFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->scene, "Broken");
    EXPECT_NE(failure->error.find("Ghost"), std::string::npos) << failure->error;
    EXPECT_FALSE(e->sceneManager.TakeLoadFailure()) << "handed over once";

    // A name with no scene behind it (a button naming a level that is not there).
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall"));
    // The return value still reports the bad name as false, even though the next frame goes to the
    // fallback.
    EXPECT_FALSE(e->sceneManager.LoadScene("Atlantis"));
    e->Frame(testing_support::FRAME);
    EXPECT_EQ(e->activeScene().name(), "Menu");
    // Taking this failure also leaves none pending for the last part of the test.
    EXPECT_EQ(e->sceneManager.TakeLoadFailure()->scene, "Atlantis");

    // Go back to 'Hall' first: 'Menu' is active at this point, and staying put could not be told
    // from reaching the fallback.
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall"));
    // Registering a name again replaces its builder, which makes the fallback fail as well.
    e->sceneManager.Register("Menu", [](Scene& s) { s.engine().assets.Prefab("Phantom"); });
    // Emptied so that the log check below can match only lines written by this load.
    e->log.Clear();
    // LoadSceneNow does its work before returning, so false covers the whole attempt, fallback
    // included, and no frame is needed.
    EXPECT_FALSE(e->sceneManager.LoadSceneNow("Broken"));
    EXPECT_EQ(e->activeScene().name(), "Hall");
    EXPECT_TRUE(e->log.Contains("scene: cannot load 'Menu'")) << "the fallback's own failure is logged";
    failure = e->sceneManager.TakeLoadFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->scene, "Broken") << "the first failure is the one to tell";
    // The two reports differ on purpose here: TakeLoadFailure keeps the scene that was asked for,
    // while lastLoadError holds the latest error, from the fallback.
    EXPECT_NE(e->sceneManager.lastLoadError().find("Phantom"), std::string::npos);
}

TEST(SceneLoading, SceneLoadHappensAtEndOfFrame) {
    auto e = MakeTestEngine();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Hall"));
    // A Ref tests false once its object is destroyed, so it can be checked safely after the
    // switch, where a raw pointer would dangle.
    Ref<GameObject> old(e->Find("Spawn"));
    e->sceneManager.Register("Next", [](Scene& s) { s.CreateGameObject("Fresh"); });
    e->sceneManager.LoadScene("Next");
    EXPECT_TRUE(old) << "the old scene lives until the frame ends";
    e->Frame(testing_support::FRAME);
    EXPECT_FALSE(old);
    EXPECT_EQ(e->activeScene().name(), "Next");
    EXPECT_NE(e->Find("Fresh"), nullptr);
}

// Bytes after the document are an error even when a NUL byte hides them from the parser; so is a
// number no double can hold.
TEST(AssetDatabase, JsonTheParserCannotTakeIsRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("frostbound-garbage-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    auto e = MakeTestEngine(root.string());
    // The lengths are spelled out because a string built from a plain literal stops at the first
    // NUL, which would leave a valid document. The document has 15 characters, so 18 takes in
    // three NULs and 20 takes in one NUL plus 'junk'. The exponent 6505 is far past a double's
    // limit of about 1.8e308.
    for (const std::string& text : {std::string("{\"objects\": []}\0\0\0", 18), std::string("{\"objects\": []}\0junk", 20),
                                    std::string("{\"objects\": []} junk"), std::string("{\"objects\": [-6e6505]}")}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before LoadScene reads them. Binary mode keeps them unchanged.
        std::ofstream(root / "scenes" / "Tail.json", std::ios::binary) << text;
        try {
            e->assets.LoadScene("Tail");
            ADD_FAILURE() << "loaded " << text;
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find("scenes/Tail.json: not valid JSON"), std::string::npos) << error.what();
        }
    }
    fs::remove_all(root);
}

TEST(AssetDatabase, PathsStayInsideTheAssetRoot) {
    auto e = MakeTestEngine();
    // The third path steps in once and out twice, ending in a sibling folder. Its name starts with
    // 'assets', so comparing paths as plain text against a root of that name would let it through.
    for (const char* bad : {"/etc/passwd", "../../CMakeLists.txt", "prefabs/../../assets2/x.json", ""})
        EXPECT_THROW(e->assets.Resolve(bad), LoadError) << bad;
    EXPECT_TRUE(e->assets.Exists("prefabs/Lamp.json"));
    // Dots alone are no reason to refuse: this path goes down, back to the root and down again,
    // without ever leaving it.
    EXPECT_TRUE(e->assets.Exists("prefabs/../prefabs/Lamp.json"));
    EXPECT_THROW(e->assets.ReadJson("prefabs/Missing.json"), LoadError);
}

// Nesting far beyond any real scene is refused with a message naming the file, before the loader (or
// anything that walks the hierarchy later) runs out of stack.
TEST(SceneLoading, DeepNestingIsRefusedNotOverflowed) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("frostbound-deep-" + std::to_string(getpid()));
    // A run that was cut short may have left a folder under the same process id.
    fs::remove_all(root);
    fs::create_directories(root / "prefabs");
    // A chain of prefabs, each an instance of the next.
    for (int i = 0; i < 2000; ++i)
        std::ofstream(root / "prefabs" / ("Chain" + std::to_string(i) + ".json"))
            << (i < 1999 ? R"({"prefab":"Chain)" + std::to_string(i + 1) + R"("})" : std::string(R"({"name":"End"})"));
    // A prefab 40 deep, placed 40 deep: each is fine alone, not together.
    std::string tower;
    // Forty nested objects plus 'Top' make 41 levels, under the limit of 64 when loaded alone.
    for (int i = 0; i < 40; ++i) tower += R"({"name":"T","children":[)";
    tower += R"({"name":"Top"})";
    for (int i = 0; i < 40; ++i) tower += "]}";
    std::ofstream(root / "prefabs" / "Tower.json") << tower;

    // Wraps inner in the given number of objects, so the result is levels + 1 deep when inner is a
    // single object.
    auto nest = [](int levels, const std::string& inner) {
        std::string json;
        for (int i = 0; i < levels; ++i) json += R"({"name":"N","children":[)";
        json += inner;
        for (int i = 0; i < levels; ++i) json += "]}";
        return R"({"objects":[)" + json + "]}";
    };
    struct Case {
        std::string scene;
        const char* expected;
    };
    // The chain adds no object depth, since each file is just an instance of the next, so it needs
    // a limit of its own. The last row adds 40 levels in the scene to the tower's 41, giving 81;
    // it is caught only if depth is carried on into the prefab.
    const Case cases[] = {
        {nest(20000, R"({"name":"Leaf"})"), "deep.json: object 'N': objects nest deeper than 64 levels"},
        {R"({"objects":[{"prefab":"Chain0"}]})", "prefabs are instances of prefabs more than 16 deep (from 'Chain0')"},
        {nest(40, R"({"prefab":"Tower"})"), "objects nest deeper than 64 levels"},
    };
    auto e = MakeTestEngine(root.string());
    for (const Case& c : cases) {
        try {
            e->assets.BuildScene("Deep", Json::parse(c.scene), "deep.json");
            // Cut short because the first scene is about 520000 characters long.
            ADD_FAILURE() << "loaded: " << c.scene.substr(0, 80);
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    // 63 wrappers and the leaf make exactly 64 levels, which pins the limit as inclusive.
    EXPECT_NO_THROW(e->assets.BuildScene("Fine", Json::parse(nest(63, R"({"name":"Leaf"})")), "fine.json")) << "64 levels load";
    fs::remove_all(root);
}
