// HeapQueue against std::priority_queue, and the heap allocations of a steady schedule-and-tick
// loop once the pools are warm (the goal is none).
#include <benchmark/benchmark.h>

#include <queue>
#include <random>
#include <vector>

#include "app/common/GameEngine.h"
#include "game/core/HeapQueue.h"
#include "game/core/Simulation.h"
#include "tests/support/CountingAllocator.h"

using testing_support::allocations;

namespace {

// std::greater calls operator>, so the priority_queue below keeps its smallest tick on top.
// CompareTo gives the same order as a sign: tick 1 against 2 is -1, equal ticks are 0.
struct Item {
    float tick;
    int CompareTo(const Item& o) const { return tick < o.tick ? -1 : (tick > o.tick ? 1 : 0); }
    bool operator==(const Item& o) const { return tick == o.tick; }
    bool operator>(const Item& o) const { return tick > o.tick; }
};

// The seed is fixed, so both queues are timed on the same sequence for a given n.
std::vector<float> Ticks(std::size_t n) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<float> d(0, 1000);
    std::vector<float> out(n);
    for (float& t : out) t = d(gen);
    return out;
}

void BM_HeapQueuePushPop(benchmark::State& state) {
    const auto ticks = Ticks(static_cast<std::size_t>(state.range(0)));
    Platformer::Core::HeapQueue<Item> q;
    q.Reserve(ticks.size());
    for (auto _ : state) {
        // Each pass fills the queue and drains it, so the next one starts from empty.
        for (float t : ticks) q.Push({t});
        while (!q.IsEmpty()) benchmark::DoNotOptimize(q.Pop());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeapQueuePushPop)->Arg(16)->Arg(256)->Arg(4096);

void BM_PriorityQueuePushPop(benchmark::State& state) {
    const auto ticks = Ticks(static_cast<std::size_t>(state.range(0)));
    std::vector<Item> storage;
    storage.reserve(ticks.size());
    // Moving the vector in hands over its reserved buffer, so the pushes in the timed loop do not
    // have to grow it.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q(std::greater<Item>{}, std::move(storage));
    for (auto _ : state) {
        for (float t : ticks) q.push({t});
        while (!q.empty()) {
            benchmark::DoNotOptimize(q.top());
            q.pop();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PriorityQueuePushPop)->Arg(16)->Arg(256)->Arg(4096);

// Schedule returns the event before it runs, and the caller must set counter then, because Execute
// writes through it.
struct Pulse : Platformer::Core::Simulation::Event<Pulse> {
    int* counter = nullptr;
    void Execute() override { ++*counter; }
};

// A level's steady traffic: a few dozen events in flight, scheduled and executed every frame.
// Only the queue's own work is counted; the frame that moves game time on is counted apart.
void BM_SteadyScheduleAndTick(benchmark::State& state) {
    using Platformer::Core::Simulation;
    engine::EngineOptions options;
    options.echoLog = false;
    options.settingsPath = ":memory:";
    auto engine = app::MakeGameEngine(options);
    Simulation::Clear();
    int executed = 0;
    long queueAllocations = 0, frameAllocations = 0;
    auto frame = [&] {
        const long start = allocations.load();
        // Delays are 0, 0.05, 0.10 and 0.15 s, two pulses each. At 60 frames a second the later
        // three wait about 3, 6 and 9 frames, which leaves about 36 in flight.
        for (int i = 0; i < 8; ++i) {
            Pulse& p = Simulation::Schedule<Pulse>(0.05f * static_cast<float>(i % 4));
            p.counter = &executed;
        }
        Simulation::Tick();
        const long queued = allocations.load();
        engine->Frame(1.0f / 60);
        queueAllocations += queued - start;
        frameAllocations += allocations.load() - queued;
    };
    // Two seconds of warm-up outlast the longest delay many times over. The two sums are then
    // zeroed so that only timed frames count; executed is not, so the events counter includes the
    // warm-up's pulses.
    for (int warm = 0; warm < 120; ++warm) frame();
    queueAllocations = frameAllocations = 0;
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["queue_allocs_per_frame"] = static_cast<double>(queueAllocations) / static_cast<double>(frames);
    state.counters["engine_frame_allocs"] = static_cast<double>(frameAllocations) / static_cast<double>(frames);
    state.counters["events"] = executed;
    // Pulses still waiting hold a pointer to the local executed, so they must go before this
    // function returns.
    Simulation::Clear();
}
BENCHMARK(BM_SteadyScheduleAndTick);

}  // namespace

BENCHMARK_MAIN();
