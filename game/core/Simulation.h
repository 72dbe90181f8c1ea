// Simulation: the process-wide queue of timed gameplay events and the registry of shared models.
// Events are pooled per type, so steady play allocates none; they are due in game time and run when
// the game controller ticks the queue. It lives for the whole process, across scene loads, so an
// event that names a scene object holds it through engine::Ref and finds it gone after a load.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/HeapQueue.h"

namespace engine {
class Time;
class Random;
class Log;
}  // namespace engine

namespace Platformer::Core {

class Simulation {
public:
    /// Event<> is the base of every event; Event<T> adds the per-type subscriber list.
    template <class T = void>
    class Event;

    /// An idle event of type T from its pool, or a new one.
    template <class T>
    static T& New();
    /// An event due `tick` seconds of game time from now; the caller fills its fields at once.
    template <class T>
    static T& Schedule(float tick = 0);
    /// Queues `ev` again, due `tick` seconds from now.
    template <class T>
    static T& Reschedule(T& ev, float tick);
    /// Runs every due event; returns how many are still queued.
    static int Tick();
    /// Empties the queue; pools, models and subscribers stay.
    static void Clear();
    static int QueuedCount() { return eventQueue().Count(); }

    /// The shared model of type T (made on first use), or nothing after DestroyModel<T>().
    template <class T>
    static std::shared_ptr<T> GetModel() { return InstanceRegister<T>::Get(); }
    template <class T>
    static void SetModel(std::shared_ptr<T> instance) { InstanceRegister<T>::Get() = std::move(instance); }
    template <class T>
    static void DestroyModel() { InstanceRegister<T>::Get().reset(); }
    /// Puts every registered model back to its defaults, in place, so whoever shares one keeps
    /// sharing it (each level starts from them); destroyed models stay destroyed.
    static void ResetModels();

    /// The game time, chance and log the queue works with (the running engine's).
    static void Bind(const engine::Time* time, engine::Random* random, engine::Log* log);
    static bool IsBoundTo(const engine::Time* time) { return services().time == time; }
    static float CurrentTime();
    /// A uniform float in [0, 1].
    static float RandomValue();
    static void LogError(const std::string& text);

    /// Keeps room for `capacity` queued events so steady play never grows the queue.
    static void Reserve(std::size_t capacity) { eventQueue().Reserve(capacity); }

private:
    template <class T>
    struct InstanceRegister {
        static std::shared_ptr<T>& Get() {
            static std::shared_ptr<T> instance = [] {
                modelResetters().push_back([] {
                    if (auto& model = Get()) *model = T{};
                });
                return std::make_shared<T>();
            }();
            return instance;
        }
    };
    struct Services {
        const engine::Time* time = nullptr;
        engine::Random* random = nullptr;
        engine::Log* log = nullptr;
    };
    using Pool = std::vector<Event<>*>;

    static HeapQueue<Event<>*>& eventQueue();
    static std::unordered_map<std::type_index, Pool>& eventPools();
    // Every event New ever made; pooled or queued, they stay alive for the whole process.
    static std::vector<std::unique_ptr<Event<>>>& ownedEvents();
    static Services& services();
    // One per model type the registry has made, in the order they were made.
    static std::vector<std::function<void()>>& modelResetters();
    static Event<>* Adopt(std::unique_ptr<Event<>> ev);
};

template <>
class Simulation::Event<void> {
public:
    virtual ~Event() = default;

    /// Game time in seconds at which the event is due.
    float tick = 0;

    /// Orders by tick (-1, 0 or 1); a NaN tick sorts before every number.
    virtual int CompareTo(const Event& other) const;
    virtual void Execute() = 0;
    virtual bool Precondition() { return true; }
    virtual void ExecuteEvent() {
        if (Precondition()) Execute();
    }
    /// Runs before the event goes back to its pool.
    virtual void Cleanup() {}

private:
    friend class Simulation;
    bool pooled = false;  // made by New, so owned by the simulation and recyclable
};

/// Subscribers told after each execution of one event type. Each subscription names an owner: once
/// the owner is destroyed its handler is skipped and dropped, so a scene object that subscribed and
/// went with its scene is never called (these lists outlive every scene). Add returns a key for
/// Remove. Handlers may add and remove subscribers (themselves included) while being told.
template <class T>
class EventSubscribers {
public:
    using Handler = std::function<void(T&)>;

    /// Tells `handler` after each execution until Remove(key) or until `owner` is destroyed.
    int Add(const engine::Object& owner, Handler handler) { return Insert(owner.GetLifeline(), std::move(handler)); }
    /// For what lives as long as the process (tools, tests): only Remove ends it.
    int AddForProcess(Handler handler) { return Insert(nullptr, std::move(handler)); }
    void Remove(int key) {
        for (auto* list : {&entries, &added})
            for (Entry& e : *list)
                if (e.key == key) e.removed = true;
        if (!notifying) Compact();
    }
    /// Nothing subscribed. A subscriber whose owner is gone still counts until the next notification drops it.
    bool Empty() const { return entries.empty() && added.empty(); }
    void Notify(T& ev) {
        // Ends the notification also when a handler throws, so the list never stays locked.
        struct Scope {
            EventSubscribers& s;
            explicit Scope(EventSubscribers& s) : s(s) { ++s.notifying; }
            ~Scope() {
                if (--s.notifying == 0) s.Compact();
            }
        } scope(*this);
        for (Entry& e : entries) {
            if (e.removed) continue;
            if (e.OwnerGone()) {
                e.removed = true;
                continue;
            }
            e.handler(ev);
        }
    }

private:
    struct Entry {
        int key;
        Handler handler;
        std::shared_ptr<engine::Lifeline> owner;  // empty for process-wide subscribers
        bool removed;
        bool OwnerGone() const { return owner && !owner->target; }
    };
    int Insert(std::shared_ptr<engine::Lifeline> owner, Handler handler) {
        // Added during a notification: joins once it ends, so the list never moves under a running handler.
        (notifying ? added : entries).push_back({++lastKey, std::move(handler), std::move(owner), false});
        if (!notifying) Compact();
        return lastKey;
    }
    void Compact() {
        for (Entry& e : added) entries.push_back(std::move(e));
        added.clear();
        std::erase_if(entries, [](const Entry& e) { return e.removed || e.OwnerGone(); });
    }

    std::vector<Entry> entries, added;
    int lastKey = 0;
    int notifying = 0;
};

template <class T>
class Simulation::Event : public Simulation::Event<> {
public:
    static inline EventSubscribers<T> OnExecute;

    void ExecuteEvent() override {
        if (!Precondition()) return;
        Execute();
        if (!OnExecute.Empty()) OnExecute.Notify(static_cast<T&>(*this));
    }
};

template <class T>
T& Simulation::New() {
    static_assert(std::is_base_of_v<Event<>, T>, "events derive from Simulation::Event<T>");
    auto [it, created] = eventPools().try_emplace(std::type_index(typeid(T)));
    Pool& pool = it->second;
    if (created) {
        pool.reserve(4);
        pool.push_back(Adopt(std::make_unique<T>()));
    }
    if (!pool.empty()) {
        Event<>* ev = pool.back();
        pool.pop_back();
        return static_cast<T&>(*ev);
    }
    return static_cast<T&>(*Adopt(std::make_unique<T>()));
}

template <class T>
T& Simulation::Schedule(float tick) {
    T& ev = New<T>();
    ev.tick = CurrentTime() + tick;
    eventQueue().Push(&ev);
    return ev;
}

template <class T>
T& Simulation::Reschedule(T& ev, float tick) {
    ev.tick = CurrentTime() + tick;
    eventQueue().Push(&ev);
    return ev;
}

}  // namespace Platformer::Core
