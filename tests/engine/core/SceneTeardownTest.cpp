#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string label = "r";
    static void Describe(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// On its way out it makes a new object and destroys a component of an object that is going anyway.
class Leaver : public Behaviour {
public:
    Ref<GameObject> seed;
    Ref<Recorder> victim;
    void OnDestroy() override {
        calls.push_back("leaver.OnDestroy");
        if (seed) engine().Instantiate(*seed);
        if (victim) engine().Destroy(*victim);
    }
};

class Watcher : public EngineModule {
public:
    Ref<Leaver> leaver;
    bool leaverThere = false;
    void SceneUnloading(Scene&) override {
        calls.push_back("module");
        leaverThere = static_cast<bool>(leaver);
    }
};

// Asks for another scene "now" from inside its Update, then goes on using itself.
class Impatient : public Behaviour {
public:
    int updates = 0;
    void Update() override {
        engine().sceneManager.LoadSceneNow("Next");
        ++updates;
    }
};

}  // namespace

TEST(SceneTeardown, HooksRunFirstThenModulesLetGoWhileTheObjectsStillExist) {
    auto e = MakeTestEngine();
    e->types.Add<Recorder>("Recorder");
    e->sceneManager.Register("Next", [](Scene&) {});
    Watcher& watcher = e->AddModule<Watcher>();
    Scene& s = e->activeScene();

    GameObject& seed = s.CreateGameObject("Seed");
    seed.AddComponent<Rigidbody2D>();
    seed.AddComponent<BoxCollider2D>();
    seed.AddComponent<Recorder>().label = "seed";
    Recorder& victim = s.CreateGameObject("Victim").AddComponent<Recorder>();
    victim.label = "victim";
    Leaver& leaver = s.CreateGameObject("Leaver").AddComponent<Leaver>();
    leaver.seed = seed;
    leaver.victim = victim;
    watcher.leaver = leaver;
    e->Frame(FRAME);

    calls.clear();
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Next"));
    EXPECT_TRUE(watcher.leaverThere) << "modules are told before the objects are freed";
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "module") << "after every OnDisable and OnDestroy of the scene";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim.OnDestroy"), 1) << "told once, though destroyed twice";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "seed.Awake"), 0) << "what the last hooks make stays asleep";
    e->RunFrames(3, FRAME);  // nothing of the old scene is left in the physics world
    EXPECT_EQ(e->activeScene().name(), "Next");
}

TEST(SceneTeardown, ALoadAskedForNowDuringAFrameWaitsForItsEnd) {
    auto e = MakeTestEngine();
    e->sceneManager.Register("Next", [](Scene&) {});
    Impatient& impatient = e->activeScene().CreateGameObject("Impatient").AddComponent<Impatient>();
    Ref<Impatient> ref(impatient);
    e->Frame(FRAME);
    EXPECT_EQ(e->activeScene().name(), "Next");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(e->log.Contains("in the middle of a frame"));
}

// Each scene starts its random sequence from the engine's seed: a level reached after others rolls
// exactly what it rolls when loaded on its own, so its recorded runs hold in the chain too.
TEST(SceneTeardown, EachSceneStartsFromTheEnginesSeed) {
    auto drawThree = [](engine::Engine& e) {
        std::vector<int> rolls;
        for (int i = 0; i < 3; ++i) rolls.push_back(e.random.Range(0, 1000000));
        return rolls;
    };
    auto alone = MakeTestEngine();
    ASSERT_TRUE(alone->sceneManager.LoadSceneNow("Hall"));
    const std::vector<int> first = drawThree(*alone);

    auto chained = MakeTestEngine();
    ASSERT_TRUE(chained->sceneManager.LoadSceneNow("Yard"));
    drawThree(*chained);
    chained->random.Range(0, 10);  // the earlier scene rolled more
    ASSERT_TRUE(chained->sceneManager.LoadSceneNow("Hall"));
    EXPECT_EQ(drawThree(*chained), first);
}

// Leaving a scene is one pass over its objects. A file can ask for a crowd no level would hold; with
// a cost per object that grows with the scene (a search or an erase in a long list), 100,000 of them
// took seconds to leave, and many times that under the sanitizers.
TEST(SceneTeardown, AHugeSceneIsLeftInOnePass) {
    auto e = MakeTestEngine();
    e->sceneManager.Register("Crowd", [](Scene& s) {
        for (int i = 0; i < 50000; ++i) s.CreateGameObject("Loose");
        GameObject& parent = s.CreateGameObject("Parent");
        for (int i = 0; i < 50000; ++i) s.CreateGameObject("Child", &parent.transform());
    });
    e->sceneManager.Register("Empty", [](Scene&) {});
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Crowd"));
    e->Frame(FRAME);
    Ref<GameObject> parent(e->activeScene().FindIncludingInactive("Parent"));
    ASSERT_TRUE(parent);
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Empty"));
    EXPECT_FALSE(parent);
    EXPECT_EQ(e->activeScene().objectCount(), 0);
}

// The same crowd destroyed in one frame while the scene runs: each object leaves its parent's and the
// scene's lists, and a frame that removes many must not search those lists once per object.
TEST(SceneTeardown, DestroyingACrowdInOneFrameIsOnePass) {
    auto e = MakeTestEngine();
    e->sceneManager.Register("Crowd", [](Scene& s) {
        s.CreateGameObject("Keeper");
        for (int i = 0; i < 50000; ++i) s.CreateGameObject("Loose");
        GameObject& parent = s.CreateGameObject("Parent");
        for (int i = 0; i < 50000; ++i) s.CreateGameObject("Child", &parent.transform());
    });
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("Crowd"));
    Scene& scene = e->activeScene();
    GameObject& parent = *scene.FindIncludingInactive("Parent");
    for (GameObject* root : scene.rootObjects())
        if (root->name() == "Loose") e->Destroy(*root);
    const std::vector<Transform*> children = parent.transform().children();
    for (size_t i = 0; i < children.size(); i += 2) e->Destroy(children[i]->gameObject());
    e->Frame(FRAME);
    EXPECT_EQ(scene.objectCount(), 2 + 25000);
    ASSERT_EQ(parent.transform().childCount(), 25000);
    EXPECT_EQ(scene.rootObjects().size(), 2u);
    EXPECT_EQ(scene.rootObjects().front()->name(), "Keeper") << "the survivors keep their order";
}
