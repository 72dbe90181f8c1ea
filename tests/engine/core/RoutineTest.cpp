/*
 * Checks coroutines and delayed calls that belong to a behaviour. Counter counts what has run, and
 * the tests start routines or calls by name, step frames and compare the counts. Both wait in game
 * time and end with their owner.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

class Counter : public Behaviour {
public:
    int steps = 0;
    int pings = 0;
    // Makes the two methods reachable by name, for Invoke and FindMethod.
    static void Describe(TypeBuilder<Counter>& t) { t.Method("Ping", &Counter::Ping).Method("Add", &Counter::Add); }
    void Ping() { ++pings; }
    void Add(int n) { pings += n; }

    // Never returns by itself, so it runs until its owner goes away or is deactivated.
    Routine Tick(float every) {
        for (;;) {
            co_await WaitForSeconds{every};
            ++steps;
        }
    }
    Routine Nested() {
        co_await Inner();
        ++steps;
    }
    Routine Inner() {
        co_await NextFrame{};
        ++steps;
    }
};

// Builds a new engine for each test and registers Counter before Make adds one.
struct RoutineFixture : ::testing::Test {
    std::unique_ptr<Engine> e = MakeTestEngine();
    void SetUp() override { e->types.Add<Counter, Behaviour>("Counter"); }
    Counter& Make(const char* name = "C") { return e->activeScene().CreateGameObject(name).AddComponent<Counter>(); }
};

}  // namespace

TEST_F(RoutineFixture, WaitsGameTimeAndFreezesAtTimeScaleZero) {
    Counter& c = Make();
    c.StartRoutine(c.Tick(0.5f));
    // 31 frames are about 0.517 s, enough for one wait of 0.5 s but not for two.
    e->RunFrames(31, FRAME);
    EXPECT_EQ(c.steps, 1);
    e->time.timeScale = 0;
    e->RunFrames(120, FRAME);
    EXPECT_EQ(c.steps, 1) << "game time stands still";
    // Unscaled time went on during the freeze: 151 frames make about 2.52 s.
    EXPECT_GT(e->time.unscaledTime(), 2.5f);
    e->time.timeScale = 1;
    e->RunFrames(30, FRAME);
    EXPECT_EQ(c.steps, 2);
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEnd) {
    Counter& c = Make();
    c.StartRoutine(c.Nested());
    EXPECT_EQ(c.steps, 0);
    e->Frame(FRAME);
    // Inner resumes after its one-frame wait and ends, and Nested goes on within the same frame,
    // so both steps are counted.
    EXPECT_EQ(c.steps, 2);
    EXPECT_EQ(e->routines.CountFor(c), 0);
}

TEST_F(RoutineFixture, RoutineEndsWithItsOwner) {
    Counter& doomed = Make("Doomed");
    Counter& sleeper = Make("Sleeper");
    doomed.StartRoutine(doomed.Tick(0.1f));
    sleeper.StartRoutine(sleeper.Tick(0.1f));
    // The two ways for an owner to drop out: destruction, which takes effect at the end of the
    // frame, and deactivation.
    e->Destroy(doomed.gameObject());
    sleeper.gameObject().SetActive(false);
    e->RunFrames(60, FRAME);  // would resume a freed owner if the runner kept it
    EXPECT_EQ(e->routines.Count(), 0);
    sleeper.gameObject().SetActive(true);
    e->RunFrames(60, FRAME);
    EXPECT_EQ(sleeper.steps, 0) << "deactivation ended the routine for good";
}

TEST_F(RoutineFixture, DelayedCallsByName) {
    Counter& c = Make();
    c.Invoke("Ping", 0.2f);
    c.Invoke("Ping", 0.4f);
    EXPECT_TRUE(c.IsInvoking("Ping"));
    // 13 frames are about 0.217 s, past the first call and before the second.
    e->RunFrames(13, FRAME);
    EXPECT_EQ(c.pings, 1);
    c.CancelInvoke("Ping");
    // Runs well past 0.4 s, when the cancelled call would have been due.
    e->RunFrames(30, FRAME);
    EXPECT_EQ(c.pings, 1);
    EXPECT_FALSE(c.IsInvoking("Ping"));

    c.Invoke("NoSuchMethod", 0);
    e->Frame(FRAME);
    EXPECT_TRUE(e->log.Contains("NoSuchMethod")) << "a misspelt method name is reported";

    Counter& gone = Make("Gone");
    gone.Invoke("Ping", 0.1f);
    e->Destroy(gone.gameObject());
    e->RunFrames(20, FRAME);  // the call finds its owner gone and does nothing
}

TEST_F(RoutineFixture, MethodsCalledByNameTakeAnArgument) {
    Counter& c = Make();
    const MethodInfo* add = e->types.Find<Counter>()->FindMethod("Add");
    ASSERT_NE(add, nullptr);
    add->Call(c, MethodArg{5});
    // The float argument is converted to the int that Add takes, so the total is 5 + 2 = 7.
    add->Call(c, MethodArg{2.0f});
    EXPECT_EQ(c.pings, 7);
}
