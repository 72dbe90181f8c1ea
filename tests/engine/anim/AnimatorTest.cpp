/*
 * Steps an Animator through small controllers written as JSON text and compares what it shows,
 * calls and logs. The Animator tests set parameters or call Play, move time on with Advance or
 * with whole engine frames, then look at the state, the sprite or the recorded calls. Clip events
 * and state scripts write to one shared list, which every new World empties. The
 * AnimatorController tests cover loading: parsing a bad controller directly throws, while an
 * animator that loads one by name turns the error into a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::MakeTestEngine;

namespace {

// Shared by all receivers and scripts in this file. Building a second World wipes what the first
// one recorded, so compare the list before doing so.
std::vector<std::string> calls;

// Target of the clip events. Its methods take an int, a string, a float or nothing, so an event's
// JSON argument has to arrive in the type the method declares. Clips find them by the names given
// in Describe.
class EventReceiver : public Behaviour {
public:
    void Hit(int strength) { calls.push_back("Hit " + std::to_string(strength)); }
    void Say(std::string word) { calls.push_back("Say " + word); }
    void Finished() { calls.push_back("Finished"); }
    // std::to_string gives six decimals, "1.500000"; the first four characters leave "1.50".
    void Push(float force) { calls.push_back("Push " + std::to_string(force).substr(0, 4)); }
    static void Describe(TypeBuilder<EventReceiver>& t) {
        t.Method("Hit", &EventReceiver::Hit).Method("Say", &EventReceiver::Say).Method("Finished", &EventReceiver::Finished)
            .Method("Push", &EventReceiver::Push);
    }
};

// Writes down each callback with its label in front, so that several scripts on one state can be
// told apart. The label comes from the "fields" of the controller file, which works only because
// Describe registers it.
class RecordingScript : public StateMachineBehaviour {
public:
    std::string label = "?";
    static void Describe(TypeBuilder<RecordingScript>& t) { t.Field("label", &RecordingScript::label); }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { calls.push_back(label + ".Enter " + s.name); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { calls.push_back(label + ".Update " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { calls.push_back(label + ".Exit " + s.name); }
};

// One object with a renderer, an event receiver and an animator, in an engine of its own. The
// engine owns the object and the animator; the two raw pointers are good only as long as the World
// lives.
struct World {
    std::unique_ptr<Engine> engine = MakeTestEngine();
    GameObject* object = nullptr;
    Animator* animator = nullptr;

    explicit World(const std::string& controllerJson) {
        // Both types are registered before the controller is parsed, since the JSON names its
        // state scripts by these strings.
        engine->types.Add<EventReceiver, Behaviour>("EventReceiver");
        engine->types.Add<RecordingScript, StateMachineBehaviour>("RecordingScript");
        // Emptied before the controller is set, so that a call made while setting it would still
        // be recorded.
        calls.clear();
        object = &engine->activeScene().CreateGameObject("Hero");
        object->AddComponent<SpriteRenderer>();
        object->AddComponent<EventReceiver>();
        animator = &object->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(*engine, "Test", Json::parse(controllerJson), "anim/Test.json"));
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    std::string Sprite() const { return object->GetComponent<SpriteRenderer>()->sprite; }
};

// Two looping states of four frames at 8 fps (0.5 s a pass); A's transition to B is `transition`.
std::string TwoStates(const std::string& parameters, const std::string& transition, const std::string& extraStates = "") {
    // Clip a loops over 4 frames, 4 / 8 = 0.5 s a pass; clip b plays its 2 frames once, 2 / 8 =
    // 0.25 s. The arguments are pasted in as raw JSON, so `extraStates` has to begin with its own
    // comma.
    return R"({"parameters": [)" + parameters + R"(],
      "clips": {"a": {"frames": ["k/a0", "k/a1", "k/a2", "k/a3"], "frameRate": 8},
                "b": {"frames": ["k/b0", "k/b1"], "frameRate": 8, "loop": false}},
      "states": [{"name": "A", "clip": "a", "transitions": [)" + transition + R"(]},
                 {"name": "B", "clip": "b"})" + extraStates + "]}";
}

}  // namespace

// Runs each kind of condition on a fresh controller: one parameter "p", one transition from A to
// B, one value set. Ending in B means the condition held.
TEST(Animator, ConditionKindsDecideTransitions) {
    struct Case { const char* type; const char* mode; const char* threshold; const char* set; bool moves; };
    // The rows with the value equal to the threshold fix the edge: 0.1 is not Greater than 0.1,
    // and 0.5 is not Less than 0.5. Bool modes take no threshold, hence the null.
    const Case cases[] = {
        {"float", "Greater", "0.1", "0.1", false}, {"float", "Greater", "0.1", "0.2", true},
        {"float", "Less", "0.5", "0.4", true},     {"float", "Less", "0.5", "0.5", false},
        {"int", "Equals", "2", "2", true},         {"int", "Equals", "2", "3", false},
        {"int", "NotEqual", "2", "2", false},      {"int", "NotEqual", "2", "0", true},
        {"int", "Greater", "1", "2", true},        {"bool", "If", nullptr, "true", true},
        {"bool", "If", nullptr, "false", false},   {"bool", "IfNot", nullptr, "false", true},
        {"bool", "IfNot", nullptr, "true", false},
    };
    for (const Case& c : cases) {
        // The first row gives {"parameter": "p", "mode": "Greater", "threshold": 0.1}. A null
        // threshold leaves the whole key out.
        std::string cond = std::string(R"({"parameter": "p", "mode": ")") + c.mode + "\"" +
                           (c.threshold ? std::string(R"(, "threshold": )") + c.threshold : "") + "}";
        // The default of a bool is set opposite to the case's value, so the set itself matters.
        World w(TwoStates(std::string(R"({"name": "p", "type": ")") + c.type + "\"" +
                              (std::string(c.type) == "bool" ? std::string(R"(, "default": )") + (std::string(c.set) == "true" ? "false" : "true") : "") + "}",
                          R"({"to": "B", "conditions": [)" + cond + "]}"));
        if (std::string(c.type) == "float") w.animator->SetFloat("p", std::stof(c.set));
        if (std::string(c.type) == "int") w.animator->SetInteger("p", std::stoi(c.set));
        if (std::string(c.type) == "bool") w.animator->SetBool("p", std::string(c.set) == "true");
        // The transition has no exit time, so a step far shorter than A's 0.5 s pass is enough to
        // decide it.
        w.animator->Advance(0.01f);
        EXPECT_EQ(w.State(), c.moves ? "B" : "A") << c.type << " " << c.mode << " " << (c.threshold ? c.threshold : "") << " set " << c.set;
    }
    // The smallest controller, one state with no clip, parameters or transitions, loads without a
    // warning.
    EXPECT_EQ(World("{\"states\": [{\"name\": \"Only\"}]}").engine->log.WarningCount(), 0);
}

TEST(Animator, TriggerIsUsedByOneTransitionAndWaitsUntilThen) {
    World w(TwoStates(R"({"name": "go", "type": "trigger"}, {"name": "arm", "type": "bool"})",
                      R"({"to": "B", "conditions": [{"parameter": "arm", "mode": "If"}, {"parameter": "go", "mode": "If"}]})",
                      R"(, {"name": "C", "clip": "a"})") );
    // Re-enter A from B by exit time, so a second trigger would be seen if it were still set.
    auto& states = const_cast<AnimatorController&>(*w.animator->runtimeController()).states;
    // Index 0 is A: with no conditions, B goes back there at exit time 1.0, the end of its single
    // pass.
    states[1].transitions.push_back(AnimatorTransition{0, {}, true, 1.0f, 0, true});
    w.animator->SetTrigger("go");
    w.animator->Advance(0.1f);
    EXPECT_EQ(w.State(), "A") << "the bool is still false";
    EXPECT_TRUE(w.animator->GetBool("go")) << "an unused trigger stays set";
    w.animator->SetBool("arm", true);
    w.animator->Advance(0.1f);
    EXPECT_EQ(w.State(), "B");
    EXPECT_FALSE(w.animator->GetBool("go")) << "the transition used the trigger up";
    w.animator->Advance(0.26f);  // B's one pass is 0.25 s
    EXPECT_EQ(w.State(), "A");
    // "arm" is still true here, so a trigger left set would take A to B again. The same holds for
    // the reset trigger below.
    w.animator->Advance(0.1f);
    EXPECT_EQ(w.State(), "A") << "one trigger moves once";
    w.animator->SetTrigger("go");
    w.animator->ResetTrigger("go");
    w.animator->Advance(0.1f);
    EXPECT_EQ(w.State(), "A") << "a reset trigger is gone";
}

TEST(Animator, ExitTimeOnOneShotAndLoopingStates) {
    // One-shot B (0.25 s) leaves for A at its end; looping A may leave at 0.5 of a pass only when "p" holds then.
    World w(TwoStates(R"({"name": "p", "type": "bool"})",
                      R"({"to": "B", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "p", "mode": "If"}]})"));
    auto& states = const_cast<AnimatorController&>(*w.animator->runtimeController()).states;
    states[1].transitions.push_back(AnimatorTransition{0, {}, true, 1.0f, 0, true});
    w.animator->Advance(0.2f);  // 0.4 of A's pass
    w.animator->SetBool("p", true);
    w.animator->Advance(0.05f);  // 0.5: the moment, with the condition true
    EXPECT_EQ(w.State(), "B");
    // 0.2 s at 8 frames a second is frame 1, the last of B, yet the state stays until its full
    // 0.25 s have passed.
    w.animator->Advance(0.2f);
    EXPECT_EQ(w.State(), "B") << "0.8 of B's pass";
    EXPECT_EQ(w.Sprite(), "k/b1");
    w.animator->Advance(0.05f);
    EXPECT_EQ(w.State(), "A") << "B reached its exit time";
    // Cleared while A is at the start of its pass, so that the coming step crosses 0.5 with the
    // condition false: 0.3 / 0.5 = 0.6.
    w.animator->SetBool("p", false);
    w.animator->Advance(0.3f);  // past 0.5 with the condition false
    w.animator->SetBool("p", true);
    w.animator->Advance(0.1f);  // 0.8: the moment of this pass is gone
    EXPECT_EQ(w.State(), "A");
    w.animator->Advance(0.3f);  // 1.4: before the next pass's moment
    EXPECT_EQ(w.State(), "A");
    w.animator->Advance(0.1f);  // 1.6 crosses 1.5
    EXPECT_EQ(w.State(), "B");
}

TEST(Animator, PlayByNameFromNormalisedTime) {
    // Three passes are more than this test ever plays of A, which gets to 2.5 at most, so only
    // Play changes the state here.
    World w(TwoStates("", R"({"to": "B", "hasExitTime": true, "exitTime": 3})"));
    AnimatorStateInfo info = w.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("A"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(w.Sprite(), "k/a0");

    // Half of B's 0.25 s is 0.125 s, which is frame 1. No Advance follows before the checks: Play
    // itself has to set both the state and the sprite.
    w.animator->Play("B", 0, 0.5f);
    info = w.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_FALSE(info.IsName("A"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.25f);
    EXPECT_FALSE(info.loop);
    EXPECT_EQ(w.Sprite(), "k/b1") << "the frame shows at once";

    // 0.125 s + 0.5 s = 0.625 s, and 0.625 / 0.25 = 2.5 passes. The time of a one-shot is not
    // clamped at 1, so code that waits for its end has to compare with >= 1.
    w.animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f) << "time goes on past a one-shot's end";
    EXPECT_EQ(w.Sprite(), "k/b1") << "holding the last frame";

    // Coming from B, Play without a time starts A at 0. The 0.25 s that follow are half a pass,
    // which the second Play must leave alone.
    w.animator->Play("A");
    w.animator->Advance(0.25f);
    w.animator->Play("A");  // already playing: keeps its time
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(w.Sprite(), "k/a2");
    w.animator->Play("A", -1, 0);  // an explicit time restarts it
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Speed multiplies the step before it is added to the clip time. The half pass left over after
    // two loops is 0.25 s, frame 2.
    w.animator->speed = 2;
    w.animator->Advance(0.625f);  // 1.25 s of clip: 2.5 passes
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
    EXPECT_EQ(w.Sprite(), "k/a2");

    // Checked before the two calls below, which are wrong on purpose and are expected to log.
    // Neither throws, and the current state stays as it was.
    EXPECT_EQ(w.engine->log.WarningCount(), 0);
    w.animator->Play("Nowhere");
    w.animator->SetFloat("Missing", 1);
    EXPECT_EQ(w.State(), "A");
    EXPECT_TRUE(w.engine->log.Contains("anim: Hero: controller 'Test' has no state 'Nowhere'"));
    EXPECT_TRUE(w.engine->log.Contains("anim: Hero: controller 'Test' has no parameter 'Missing'"));
}

// "frame": 2 is another way to write a time, 2 / 8 = 0.25 s. In clip "once" the event at time 0 is
// listed last and still fires first, because time decides the order and not the place in the file.
TEST(Animator, ClipEventsFireOncePerPassWithTheirArgument) {
    World w(R"({"clips": {
        "loop": {"frames": ["k/0", "k/1", "k/2", "k/3"], "frameRate": 8,
                 "events": [{"time": 0, "function": "Say", "argument": "start"}, {"frame": 2, "function": "Hit", "argument": 7}]},
        "once": {"frames": ["k/0", "k/1"], "frameRate": 8, "loop": false,
                 "events": [{"time": 0.25, "function": "Finished"}, {"time": 0.1, "function": "Nobody"},
                            {"time": 0, "function": "Push", "argument": 1.5}]}},
      "states": [{"name": "Loop", "clip": "loop"}, {"name": "Once", "clip": "once"}]})");
    // The start of the third pass, at 1.0 s, is not part of this batch; it opens the next one.
    for (int i = 0; i < 60; ++i) w.animator->Advance(1.0f / 60);  // one second: two passes
    EXPECT_EQ(calls, (std::vector<std::string>{"Say start", "Hit 7", "Say start", "Hit 7"}));
    calls.clear();
    w.animator->Advance(1.0f);  // one long frame crosses both events of two more passes, in order
    EXPECT_EQ(calls, (std::vector<std::string>{"Say start", "Hit 7", "Say start", "Hit 7"}));

    calls.clear();
    w.animator->Play("Once", 0, 0);
    // 40 steps are about 0.67 s, well past the clip's 0.25 s. "Finished" sits exactly on the
    // clip's end and must still fire, once. "Nobody" has no method to call: it is logged and does
    // not hold up the events after it.
    for (int i = 0; i < 40; ++i) w.animator->Advance(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"Push 1.50", "Finished"})) << "a one-shot's events fire once though its time goes on";
    EXPECT_TRUE(w.engine->log.Contains("anim: Hero: no behaviour has the method 'Nobody' called by clip 'once'"));
}

// Scripts on one state run in the order the file lists them, for exit as well as for enter. In the
// two frames after the trigger A gets no further update and B gets one.
TEST(Animator, StateScriptsEnterUpdateExitInOrder) {
    World w(R"({"parameters": [{"name": "next", "type": "trigger"}],
      "states": [{"name": "A", "scripts": [{"type": "RecordingScript", "fields": {"label": "a1"}},
                                           {"type": "RecordingScript", "fields": {"label": "a2"}}],
                  "transitions": [{"to": "B", "conditions": [{"parameter": "next", "mode": "If"}]}]},
                 {"name": "B", "scripts": [{"type": "RecordingScript", "fields": {"label": "b"}}]}]})");
    w.engine->Frame(1.0f / 60);
    w.animator->SetTrigger("next");
    w.engine->Frame(1.0f / 60);
    w.engine->Frame(1.0f / 60);
    // Called between frames: the exit and the enter are recorded at once, with no Advance after
    // it.
    w.animator->Play("B", 0, 0);  // restarting a state exits and enters it again
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.Enter A", "a2.Enter A", "a1.Update A", "a2.Update A",
                                               "a1.Exit A", "a2.Exit A", "b.Enter B", "b.Update B",
                                               "b.Exit B", "b.Enter B"}));
    // Each animator has its own copies, with the fields the file gave.
    World other(R"({"states": [{"name": "S", "scripts": [{"type": "RecordingScript", "fields": {"label": "x"}}]}]})");
    // The new World has emptied the list, so only its own script shows up. A step of zero length
    // still enters and updates the state.
    other.animator->Advance(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Enter S", "x.Update S"}));
}

// Fixes the order within a frame: Update, then the animators, then LateUpdate. Gameplay code
// relies on it to set a parameter and see the new state in the same frame.
TEST(Animator, AdvancesAfterUpdateAndStopsWithTimeScaleZero) {
    // A behaviour's Update sets the trigger; the same frame's LateUpdate already sees the new state.
    struct Driver : Behaviour {
        Ref<Animator> animator;
        std::string seenInLateUpdate;
        // This goes on setting the trigger in later frames, which changes nothing here because B
        // has no transitions.
        void Update() override { animator->SetTrigger("go"); }
        void LateUpdate() override { seenInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).name; }
    };
    World w(TwoStates(R"({"name": "go", "type": "trigger"})", R"({"to": "B", "conditions": [{"parameter": "go", "mode": "If"}]})"));
    Driver& d = w.object->AddComponent<Driver>();
    d.animator = w.animator;
    w.engine->Frame(1.0f / 60);
    EXPECT_EQ(d.seenInLateUpdate, "B");
    w.engine->time.timeScale = 0;
    // Taken once and used for both checks below, so the time must not move during the pause nor
    // while the object is inactive.
    const float before = w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    w.engine->RunFrames(10, 1.0f / 60);
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Time runs again before the object is switched off, so that only its inactivity can be what
    // holds the animator still.
    w.engine->time.timeScale = 1;
    w.object->SetActive(false);
    w.engine->RunFrames(10, 1.0f / 60);
    EXPECT_FLOAT_EQ(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "an inactive animator stands still";
}

// Each row is a controller with one mistake and a piece of the message it must cause. Transitions,
// conditions, events, scripts and states are counted from 1 in these messages. The misspelt keys
// "lable" and "spead" are meant: an unknown field is an error and is not skipped.
TEST(AnimatorController, LoadErrorsNameThePlace) {
    struct Case { const char* json; const char* message; };
    const Case cases[] = {
        {R"({"states": []})", "anim/Bad.json: needs a non-empty array 'states'"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "anim/Bad.json: state 'A': unknown clip 'missing'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
         "anim/Bad.json: state 'A', transition 1: unknown state 'B'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "state 'A', transition 1: needs a condition or an exit time"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})",
         "state 'A', transition 1, condition 1: unknown parameter 'Speed'"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})",
         "condition 1: mode 'If' does not apply to parameter 'Speed'"},
        {R"({"parameters": [{"name": "n", "type": "int"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "n", "mode": "Equals"}]}]}]})",
         "mode 'Equals' needs a 'threshold'"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}],
             "anyState": [{"to": "A", "conditions": [{"parameter": "t", "mode": "IfNot"}]}], "states": [{"name": "A"}]})",
         "anyState, transition 1, condition 1: mode 'IfNot' does not apply to parameter 't'"},
        {R"({"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "A"}]})",
         "parameter 'x': field 'type' must be float, int, bool or trigger, not 'double'"},
        {R"({"clips": {"c": {"frames": ["noatlas"]}}, "states": [{"name": "A"}]})", "clip 'c': frame \"noatlas\" is not a sprite name"},
        {R"({"clips": {"c": {"frames": ["k/a"], "events": [{"time": 2, "function": "F"}]}}, "states": [{"name": "A"}]})",
         "clip 'c', event 1: time 2.000000 s is outside the clip"},
        {R"({"states": [{"name": "A", "scripts": [{"type": "SpriteRenderer"}]}]})",
         "state 'A', script 1: 'SpriteRenderer' is not a state script"},
        {R"({"states": [{"name": "A", "scripts": [{"type": "RecordingScript", "fields": {"lable": "x"}}]}]})",
         "anim/Bad.json: object 'state 'A', script 1 (RecordingScript)', field 'lable': unknown field"},
        {R"({"states": [{"name": "A", "spead": 2}]})", "state 1: unknown field 'spead'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 2: state 'A' is listed twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: unknown state 'B'"},
    };
    // Serves only to supply an engine in which RecordingScript is registered; otherwise the row
    // with the misspelt field would fail on the type name first.
    World w(R"({"states": [{"name": "A"}]})");
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(*w.engine, "Bad", Json::parse(c.json), "anim/Bad.json");
            // Reached only if Parse did not throw. It marks the test as failed and lets the
            // remaining rows run.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const LoadError& e) {
            // Matches part of the text, so a row may leave out the file name in front. On a
            // mismatch the full message is printed.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Loads by name from real files, unlike the tests that hand over a parsed controller. "Hero"
// stands for anim/Hero.json under the asset root.
TEST(AnimatorController, AnimatorLoadsItsControllerFileOnce) {
    const auto root = std::filesystem::temp_directory_path() / ("frostbound-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "anim");
    std::ofstream(root / "anim" / "Hero.json") << R"({"clips": {"c": {"frames": ["k/x"]}}, "states": [{"name": "Idle", "clip": "c"}]})";
    std::ofstream(root / "anim" / "Broken.json") << R"({"states": [{"name": "Idle", "transitions": [{"to": "Run", "hasExitTime": true}]}]})";
    auto e = MakeTestEngine(root.string());
    GameObject& a = e->activeScene().CreateGameObject("First");
    a.AddComponent<SpriteRenderer>();
    auto& animA = a.AddComponent<Animator>();
    animA.SetController("Hero");
    GameObject& b = e->activeScene().CreateGameObject("Second");
    auto& animB = b.AddComponent<Animator>();
    animB.SetController("Hero");
    // Compares the pointers, not the contents: both animators must share one object, so a change
    // to it would reach them both. The second object has no SpriteRenderer and still takes the
    // controller.
    EXPECT_EQ(animA.runtimeController(), animB.runtimeController()) << "one shared asset";
    EXPECT_EQ(a.GetComponent<SpriteRenderer>()->sprite, "k/x");
    GameObject& c = e->activeScene().CreateGameObject("Third");
    c.AddComponent<Animator>().SetController("Broken");
    // The same mistake makes Parse throw when called directly. Here SetController returns, and the
    // log line carries the object's name in front of the file's own message.
    EXPECT_TRUE(e->log.Contains("anim: Third: anim/Broken.json: state 'Idle', transition 1: unknown state 'Run'"));
    // A controller name is not a path: one that leads out of the anim folder is refused and
    // reported.
    c.GetComponent<Animator>()->SetController("../scenes/Level");
    EXPECT_TRUE(e->log.Contains("controller name '../scenes/Level' is not a plain file name"));
    c.GetComponent<Animator>()->SetController("Absent");
    EXPECT_TRUE(e->log.Contains("anim: Third: anim/Absent.json: cannot be read")) << "a missing file is reported, not thrown";
    // Counted after the three expected failures, so that the frame below must not add a line of
    // its own for any of the three animators.
    const size_t lines = e->log.Lines().size();
    e->Frame(1.0f / 60);  // an animator without a controller stands still, no crash
    EXPECT_EQ(e->log.Lines().size(), lines);
    std::filesystem::remove_all(root);
}
