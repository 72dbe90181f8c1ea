/*
 * Keeps the queue, the pools, the owned events and the engine services in function-local statics,
 * built on first use and shared by the whole process. Tick takes due events off the queue in time
 * order, runs them and returns finished ones to the pool of their type, from which New draws
 * again. Time, chance and logging go through the pointers Bind stores; while these are null, time
 * reads 0, chance comes from a local generator and errors go to stderr.
 */
#include "game/core/Simulation.h"

#include <cmath>
#include <cstdio>
#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Platformer::Core {

namespace {

// The demangler allocates its result with malloc, so it is copied and then freed here; if
// demangling fails, the raw type name is returned.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

int Simulation::Event<>::CompareTo(const Event& other) const {
    // The total order of floats: NaN first, then the numbers.
    const bool aNan = std::isnan(tick), bNan = std::isnan(other.tick);
    // Every ordering test against NaN is false, so without this line a NaN tick would compare
    // equal to any number and break the heap's order.
    if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
    return tick < other.tick ? -1 : (tick > other.tick ? 1 : 0);
}

HeapQueue<Simulation::Event<>*>& Simulation::eventQueue() {
    static HeapQueue<Event<>*> queue;
    return queue;
}

std::unordered_map<std::type_index, Simulation::Pool>& Simulation::eventPools() {
    static std::unordered_map<std::type_index, Pool> pools;
    return pools;
}

std::vector<std::unique_ptr<Simulation::Event<>>>& Simulation::ownedEvents() {
    static std::vector<std::unique_ptr<Event<>>> owned;
    return owned;
}

std::vector<std::function<void()>>& Simulation::modelResetters() {
    static std::vector<std::function<void()>> resetters;
    return resetters;
}

void Simulation::ResetModels() {
    for (const auto& reset : modelResetters()) reset();
}

Simulation::Services& Simulation::services() {
    static Services s;
    return s;
}

// Growing the list moves the unique_ptrs but not the events, so the plain pointers held by the
// queue and the pools stay valid.
Simulation::Event<>* Simulation::Adopt(std::unique_ptr<Event<>> ev) {
    ev->pooled = true;
    ownedEvents().push_back(std::move(ev));
    return ownedEvents().back().get();
}

void Simulation::Bind(const engine::Time* time, engine::Random* random, engine::Log* log) {
    services() = Services{time, random, log};
}

float Simulation::CurrentTime() { return services().time ? services().time->time() : 0.0f; }

float Simulation::RandomValue() {
    if (services().random) return services().random->value();
    // Without a running engine (tools), any uniform source will do.
    static engine::Random fallback;
    return fallback.value();
}

void Simulation::LogError(const std::string& text) {
    if (services().log)
        services().log->Error(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

int Simulation::Tick() {
    auto& queue = eventQueue();
    // Read once for the whole call. An event scheduled with no delay by a running one is due at
    // the current time, so it still runs in this loop while the clock stands still.
    const float now = CurrentTime();
    while (!queue.IsEmpty() && queue.Peek()->tick <= now) {
        Event<>* ev = queue.Pop();
        const float t0 = ev->tick;
        ev->ExecuteEvent();
        // An event that rescheduled itself is queued again and stays out of its pool.
        if (ev->tick > t0) continue;
        ev->Cleanup();
        // Looks up by the dynamic type, which matches the key New<T> used when it made the pool.
        auto pool = eventPools().find(std::type_index(typeid(*ev)));
        if (pool == eventPools().end()) {
            LogError("No Pool for: " + TypeName(typeid(*ev)));
            continue;
        }
        // One made outside New belongs to its maker: the queue lets go of it and keeps no pointer.
        if (ev->pooled) pool->second.push_back(ev);
    }
    return queue.Count();
}

void Simulation::Clear() { eventQueue().Clear(); }

}  // namespace Platformer::Core
