/*
 * Checks when the engine calls a behaviour's hooks, when destroyed objects vanish and what the
 * find functions see. Recorder writes each hook call into one shared list, and the tests compare
 * that list with the expected order after stepping frames. The list outlives a test, so those that
 * read it clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

std::vector<std::string> calls;

// Puts its label before the hook's name, so that an entry tells which component was called.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
    auto e = MakeTestEngine();
    calls.clear();
    GameObject& go = e->activeScene().CreateGameObject("A");
    go.AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    e->Frame(0.02f);  // exactly one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    e->Frame(0.001f);  // no fixed step this frame
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesAndStartWaitsForActivation) {
    auto e = MakeTestEngine();
    calls.clear();
    GameObject& parent = e->activeScene().CreateGameObject("Parent");
    parent.SetActive(false);
    // Added under an inactive parent, the component isn't woken by AddComponent. That leaves time
    // to set its label before Awake records it.
    GameObject& child = e->activeScene().CreateGameObject("Child", &parent.transform());
    // Assigned as a string: GCC 12 at -O3 takes a literal assigned here for an overlapping copy.
    child.AddComponent<Recorder>().label = std::string("c");
    e->Frame(FRAME);
    EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
    parent.SetActive(true);
    e->Frame(FRAME);
    // One fixed step, although a frame of 1/60 s is shorter than the step of 0.02 s: the time of
    // the earlier frame counts too, and two frames make about 0.033 s.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    calls.clear();
    child.GetComponent<Recorder>()->SetEnabled(false);
    child.GetComponent<Recorder>()->SetEnabled(false);
    e->Frame(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"})) << "disabled twice, told once";
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    auto e = MakeTestEngine();
    GameObject& go = e->activeScene().CreateGameObject("Doomed");
    GameObject& child = e->activeScene().CreateGameObject("Child", &go.transform());
    Recorder& r = child.AddComponent<Recorder>();
    // A Ref notices the death of its target, whereas the plain references go, child and r dangle
    // once the frame below has run.
    Ref<GameObject> refGo(go);
    Ref<Recorder> refChild(r);
    calls.clear();
    e->Destroy(go);
    EXPECT_TRUE(refGo) << "still there until the frame ends";
    EXPECT_EQ(e->Find("Doomed"), &go);
    e->Frame(FRAME);
    EXPECT_FALSE(refGo);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(refChild);
    EXPECT_EQ(refChild.get(), nullptr);
    EXPECT_EQ(e->Find("Doomed"), nullptr);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST(Lifecycle, DestroyWithDelayWaitsGameTime) {
    auto e = MakeTestEngine();
    Ref<GameObject> ref(e->activeScene().CreateGameObject("Later"));
    e->Destroy(*ref, 0.5f);
    // 29 frames are about 0.483 s, just short of the delay; two more reach about 0.517 s.
    e->RunFrames(29, FRAME);
    EXPECT_TRUE(ref);
    e->RunFrames(2, FRAME);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, FindByNameAndTag) {
    auto e = MakeTestEngine();
    GameObject& a = e->activeScene().CreateGameObject("Root");
    GameObject& b = e->activeScene().CreateGameObject("Leaf", &a.transform());
    b.tag = "Player";
    EXPECT_EQ(e->Find("Leaf"), &b);
    // A bare name matches at any depth, and a path with slashes names the parents as well.
    EXPECT_EQ(e->Find("Root/Leaf"), &b);
    EXPECT_EQ(e->FindWithTag("Player"), &b);
    a.SetActive(false);
    // The leaf's own active flag is untouched: an inactive parent is enough to hide it from both
    // searches.
    EXPECT_EQ(e->Find("Leaf"), nullptr);
    EXPECT_EQ(e->FindWithTag("Player"), nullptr);
    EXPECT_EQ(e->activeScene().FindIncludingInactive("Root/Leaf"), &b);
}
