/*
 * Drives the event simulation from outside and reads the result from the shared list `ran`, from
 * the count that Tick returns and from the addresses of pooled events. A test schedules events
 * with a delay, moves the engine clock with Advance, then calls Tick, which runs what has come
 * due. Advance must come before Tick, since a delay is measured on the engine's scaled time. The
 * subscriber lists are static to their event type and outlive a test, so the tests take their own
 * entries out again. The heap, the tick ordering and the fuzzy comparisons underneath are tested
 * directly at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/Fuzzy.h"
#include "game/core/HeapQueue.h"
#include "game/core/Simulation.h"
#include "tests/support/TestEngine.h"

using namespace Platformer::Core;
using testing_support::FRAME;
using testing_support::MakeTestEngine;

namespace {

// Names in the order their events executed. It is shared by the whole file, so the fixture empties
// it before each of its tests.
std::vector<std::string> ran;

struct Named : Simulation::Event<Named> {
    std::string name;
    float again = 0;  // reschedule itself once by this much
    float chainDelay = -1;  // schedule a Named "chained" with this delay
    void Execute() override {
        ran.push_back(name);
        if (again > 0) {
            // Cleared before the event goes back in the queue, so the second run does not queue a
            // third.
            again = 0;
            Simulation::Reschedule(*this, 0.5f);
        }
        if (chainDelay >= 0) {
            // The pool may hand back a Named that ran before, so its fields are set again here. A
            // leftover chainDelay of 0 would make "chained" schedule another in the same tick, and
            // so on without end.
            auto& next = Simulation::Schedule<Named>(chainDelay);
            next.name = "chained";
            next.again = 0;
            next.chainDelay = -1;
        }
    }
};

struct Other : Simulation::Event<Other> {
    void Execute() override { ran.push_back("other"); }
};

// Execute would leave "refused" in `ran`, so an empty list proves that the failed precondition
// kept it from running.
struct Refused : Simulation::Event<Refused> {
    bool Precondition() override { return false; }
    void Execute() override { ran.push_back("refused"); }
};

struct Throws : Simulation::Event<Throws> {
    void Execute() override { throw std::runtime_error("boom"); }
};

// Names a scene object: the one way an event may hold one across frames.
struct TouchTarget : Simulation::Event<TouchTarget> {
    // The Ref tests false once its transform is destroyed. A plain pointer would dangle if the
    // scene went while the event was still queued.
    engine::Ref<engine::Transform> target;
    void Execute() override {
        if (target) target->localPosition.x += 1;
        ran.push_back(target ? "touched" : "gone");
    }
};

// Resets the optional fields because the event may be a recycled one. It returns the event so that
// a test can still set `again` or `chainDelay` before the tick that runs it.
Named& ScheduleNamed(const char* name, float delay) {
    auto& ev = Simulation::Schedule<Named>(delay);
    ev.name = name;
    ev.again = 0;
    ev.chainDelay = -1;
    return ev;
}

struct SimulationFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> e = MakeTestEngine();
    void SetUp() override { ran.clear(); }
    // Rounds to the nearest whole frame, so a quotient just under 30 still gives 30 frames where a
    // plain cast would drop one. Frames move the clock; the due events wait for the test's own
    // Tick.
    void Advance(float seconds) { e->RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
};

}  // namespace

TEST_F(SimulationFixture, DueEventsRunInTickOrder) {
    EXPECT_EQ(Simulation::Tick(), 0) << "empty queue";
    ScheduleNamed("late", 1.0f);
    ScheduleNamed("early", 0.5f);
    // Tick returns how many events remain queued, not how many it ran: neither is due at time 0,
    // so both are left.
    EXPECT_EQ(Simulation::Tick(), 2);
    Advance(0.5f);
    EXPECT_EQ(Simulation::Tick(), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
    Advance(0.5f);
    EXPECT_EQ(Simulation::Tick(), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}

TEST_F(SimulationFixture, ChainedAndRescheduledEvents) {
    ScheduleNamed("first", 0).chainDelay = 0;
    ScheduleNamed("waits", 0).chainDelay = 0.2f;
    Simulation::Tick();
    // The three are "first", "waits" and the chained event of "first", whose delay is 0. The
    // chained event of "waits" is due 0.2 s later and is the one still counted as queued below.
    EXPECT_EQ(ran.size(), 3u) << "a delay-0 event scheduled while ticking runs in the same tick";
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "chained"), 1);
    EXPECT_EQ(Simulation::QueuedCount(), 1);

    ran.clear();
    // Drops the chained event that is still waiting; otherwise the next Tick would return 2
    // instead of 1.
    Simulation::Clear();
    Named& looping = ScheduleNamed("loop", 0);
    looping.again = 1;
    EXPECT_EQ(Simulation::Tick(), 1) << "rescheduled, so still queued";
    // New takes an event from the pool. Getting `looping` here would mean that one object is both
    // queued and handed out for another use.
    EXPECT_NE(&Simulation::New<Named>(), &looping) << "a rescheduled event is not back in its pool";
    Advance(0.5f);
    Simulation::Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"loop", "loop"}));
}

TEST_F(SimulationFixture, PoolsRecycleEventsOfEachType) {
    struct Fresh : Simulation::Event<Fresh> {
        void Execute() override {}
    };
    Fresh& first = Simulation::Schedule<Fresh>();
    Simulation::Tick();
    // Compares addresses: the same object must come back, not merely an equal one.
    EXPECT_EQ(&Simulation::Schedule<Fresh>(), &first) << "the executed event comes back from its pool";
    Simulation::Tick();

    Refused& refused = Simulation::Schedule<Refused>();
    Simulation::Tick();
    EXPECT_TRUE(ran.empty()) << "a failed precondition skips Execute";
    EXPECT_EQ(&Simulation::New<Refused>(), &refused) << "but the event is pooled all the same";
}

TEST_F(SimulationFixture, SubscribersHearOnlyTheirEventType) {
    std::vector<std::string> heard;
    // A process subscriber has no owner to end it, and this one captures the local `heard` by
    // reference. It has to be removed by its key before the test returns.
    int key = Named::OnExecute.AddForProcess([&](Named& ev) { heard.push_back(ev.name); });
    ScheduleNamed("a", 0);
    Simulation::Schedule<Other>();
    ScheduleNamed("b", 0);
    Simulation::Tick();
    Named::OnExecute.Remove(key);
    ScheduleNamed("c", 0);
    Simulation::Tick();
    // Both events were due at the same time, so the check does not depend on which of them ran
    // first.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SimulationFixture, SubscribersEndWithTheirOwner) {
    // The lists outlive every scene: an object that subscribed must not be called once it is gone.
    std::vector<std::string> heard;
    // Sends one Other event and returns a copy of the names that heard it, in the order they were
    // told.
    auto tell = [&] {
        heard.clear();
        Simulation::Schedule<Other>();
        Simulation::Tick();
        return heard;
    };
    engine::GameObject& stays = e->activeScene().CreateGameObject("Stays");
    engine::GameObject& goes = e->activeScene().CreateGameObject("Goes");
    Other::OnExecute.Add(stays, [&](Other&) { heard.push_back("stays"); });
    Other::OnExecute.Add(goes, [&](Other&) { heard.push_back("goes"); });
    const int process = Other::OnExecute.AddForProcess([&](Other&) { heard.push_back("process"); });
    EXPECT_EQ(tell(), (std::vector<std::string>{"stays", "goes", "process"}));

    // Destroy takes effect when the frame ends, so the owner still hears an event ticked before
    // then.
    e->Destroy(goes);
    EXPECT_EQ(tell(), (std::vector<std::string>{"stays", "goes", "process"})) << "still there until the frame ends";
    e->Frame(FRAME);
    EXPECT_EQ(tell(), (std::vector<std::string>{"stays", "process"}));

    e->sceneManager.Register("Elsewhere", [](engine::Scene& s) { s.CreateGameObject("Other"); });
    // The load is carried out during the next Frame, which destroys "Stays" together with the old
    // scene.
    e->sceneManager.LoadScene("Elsewhere");
    e->Frame(FRAME);
    EXPECT_EQ(tell(), (std::vector<std::string>{"process"})) << "the scene load took the other owner";
    Other::OnExecute.Remove(process);
    EXPECT_TRUE(Other::OnExecute.Empty()) << "entries of gone owners are dropped, not kept and skipped";
}

TEST_F(SimulationFixture, AThrowingSubscriberLeavesTheListUsable) {
    int heard = 0;
    const int throws = Other::OnExecute.AddForProcess([](Other&) { throw std::runtime_error("subscriber"); });
    Simulation::Schedule<Other>();
    EXPECT_THROW(Simulation::Tick(), std::runtime_error);
    // Without this the next Tick would throw again before the counting subscriber could be
    // checked.
    Other::OnExecute.Remove(throws);
    const int counts = Other::OnExecute.AddForProcess([&](Other&) { ++heard; });
    Simulation::Schedule<Other>();
    Simulation::Tick();
    EXPECT_EQ(heard, 1) << "joined at once, so the failed notification did not leave the list locked";
    Other::OnExecute.Remove(counts);
    EXPECT_TRUE(Other::OnExecute.Empty());
}

TEST_F(SimulationFixture, FailuresAndStrayEvents) {
    Simulation::Schedule<Throws>();
    // Both events are due after the advance, with Throws first. Its exception leaves Tick before
    // "after" has run, and that event must survive in the queue for the second call.
    ScheduleNamed("after", 0.01f);
    Advance(0.1f);
    EXPECT_THROW(Simulation::Tick(), std::runtime_error);
    EXPECT_EQ(Simulation::Tick(), 0) << "the rest runs at the next tick";
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));

    // Events made outside the pools belong to their maker: the queue lets go of them after they
    // run, and complains only when their type has no pool at all.
    struct Pooled : Simulation::Event<Pooled> {
        void Execute() override {}
    };
    struct Lone : Simulation::Event<Lone> {
        void Execute() override {}
    };
    // Scheduling once gives the type its pool. Lone is never scheduled this way, so the two strays
    // differ in just that.
    Simulation::Schedule<Pooled>();
    Simulation::Tick();
    // These events live on the stack and must outlast the tick that runs them.
    Pooled pooledStray;
    Lone loneStray;
    Simulation::Reschedule(pooledStray, 0);
    Simulation::Tick();
    EXPECT_FALSE(e->log.Contains("No Pool for: "));
    EXPECT_NE(&Simulation::New<Pooled>(), &pooledStray) << "not taken into the pool";
    Simulation::Reschedule(loneStray, 0);
    Simulation::Tick();
    EXPECT_TRUE(e->log.Contains("No Pool for: ") && e->log.Contains("Lone"));
    EXPECT_EQ(Simulation::QueuedCount(), 0);
}

TEST_F(SimulationFixture, TimeScaleZeroHoldsEvents) {
    ScheduleNamed("held", 0.1f);
    // The frames still run, but scaled time stands still, so the event stays 0.1 s away however
    // many pass.
    e->time.timeScale = 0;
    Advance(1);
    Simulation::Tick();
    EXPECT_TRUE(ran.empty());
    e->time.timeScale = 1;
    Advance(0.2f);
    Simulation::Tick();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SimulationFixture, QueuedEventFindsItsObjectGoneAfterASceneLoad) {
    engine::GameObject& box = e->activeScene().CreateGameObject("Box");
    // Due after the scene load, but within the one second advanced below, so the target is gone
    // when the event runs.
    auto& ev = Simulation::Schedule<TouchTarget>(0.5f);
    ev.target = &box.transform();
    e->sceneManager.Register("Elsewhere", [](engine::Scene& s) { s.CreateGameObject("Other"); });
    e->sceneManager.LoadScene("Elsewhere");
    Advance(1);  // the scene and the box are freed meanwhile
    Simulation::Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"gone"})) << "the event still runs, and leaves the freed object alone";
}

TEST_F(SimulationFixture, ModelRegistry) {
    struct Record {
        int value = 3;
    };
    // The first request creates the record with its defaults. After DestroyModel a request gives
    // null and does not create another.
    auto first = Simulation::GetModel<Record>();
    EXPECT_EQ(Simulation::GetModel<Record>(), first);
    auto replacement = std::make_shared<Record>();
    Simulation::SetModel(replacement);
    EXPECT_EQ(Simulation::GetModel<Record>(), replacement);
    Simulation::DestroyModel<Record>();
    EXPECT_EQ(Simulation::GetModel<Record>(), nullptr);
    EXPECT_EQ(first->value, 3) << "holders of the old record keep it alive";
}

TEST(HeapQueue, KeepsHeapOrderThroughMixedPushesAndPops) {
    struct Item {
        float tick;
        int CompareTo(const Item& o) const { return tick < o.tick ? -1 : tick > o.tick ? 1 : 0; }
        bool operator==(const Item& o) const { return tick == o.tick; }
    };
    HeapQueue<Item> q;
    engine::Random random(7);
    std::vector<float> popped;
    for (int round = 0; round < 200; ++round) {
        q.Push({random.Range(0.0f, 100.0f)});
        // Takes one item out for every three pushed, so the heap is reordered while it grows. Of
        // 200 pushes 66 are popped, which leaves 134 for the checks below.
        if (round % 3 == 2) popped.push_back(q.Pop().tick);
    }
    EXPECT_TRUE(q.Contains(q.Peek()));
    q.Remove(q.Peek());
    // Lower than anything pushed, since the values start at 0, so the first pop passes the
    // comparison.
    float last = -1;
    while (!q.IsEmpty()) {
        float t = q.Pop().tick;
        EXPECT_GE(t, last);
        last = t;
    }
    EXPECT_EQ(q.Count(), 0);
}

// Plain < and > are both false against NaN, which would make it equal to every tick and leave the
// heap without a consistent order. NaN therefore has a fixed place before all numbers and equals
// itself.
TEST(EventOrder, NaNTickSortsFirst) {
    Named nan, one;
    nan.tick = std::numeric_limits<float>::quiet_NaN();
    one.tick = 1;
    EXPECT_EQ(nan.CompareTo(one), -1);
    EXPECT_EQ(one.CompareTo(nan), 1);
    EXPECT_EQ(nan.CompareTo(nan), 0);
}

TEST(Fuzzy, ComparisonsNearTheirThreshold) {
    auto e = MakeTestEngine();
    // The band is a tenth of the reference value: around 100 it reaches from 90 to 110, so 105 is
    // near and 111 is not.
    EXPECT_TRUE(Fuzzy::ValueNear(105, 100));
    EXPECT_FALSE(Fuzzy::ValueNear(111, 100));
    int less = 0, greater = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(Fuzzy::ValueLessThan(90, 100));
        EXPECT_TRUE(Fuzzy::ValueGreaterThan(110, 100));
        // 105 lies halfway between 100, where the comparison stops being plainly true, and 110,
        // where it can no longer pass.
        less += Fuzzy::ValueLessThan(105, 100);   // passes about half the time
        greater += Fuzzy::ValueGreaterThan(95, 100);
        float v = Fuzzy::Value(100);
        EXPECT_GE(v, 90);
        EXPECT_LE(v, 110);
    }
    // With 1000 draws at one half the standard deviation is about 16, so a margin of 80 is five of
    // them and chance alone hardly ever fails it.
    EXPECT_NEAR(less, 500, 80);
    EXPECT_NEAR(greater, 500, 80);
    EXPECT_FALSE(Fuzzy::ValueLessThan(111, 100)) << "beyond the fuzz band never passes";
}

TEST_F(SimulationFixture, SubscribersMayUnsubscribeWhileBeingTold) {
    int heard = 0, added = 0;
    // The keys are captured by reference, because `self` gets its value only after AddForProcess
    // has returned.
    int self = 0, later = 0;
    self = Other::OnExecute.AddForProcess([&](Other&) {
        ++heard;
        // The closure goes on using its captures after removing itself, so the list must keep it
        // alive until the call returns.
        Other::OnExecute.Remove(self);
        later = Other::OnExecute.AddForProcess([&](Other&) { ++added; });
    });
    Simulation::Schedule<Other>();
    Simulation::Schedule<Other>();
    // Both events run in this one tick. The first reaches the original subscriber, which swaps
    // itself for the new one; the second reaches just the new one.
    Simulation::Tick();
    EXPECT_EQ(heard, 1) << "removed itself after the first";
    EXPECT_EQ(added, 1) << "the one it added hears from the next event on";
    Other::OnExecute.Remove(later);
    EXPECT_TRUE(Other::OnExecute.Empty());
}
