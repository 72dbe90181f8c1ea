/*
 * Keeps a list of routine chains and a list of delayed calls, and advances both from Tick. Start
 * runs a routine to its first wait at once; after that, Tick resumes it whenever its wait is due.
 * Ending an entry only marks it as killed or cancelled, and Compact later frees the marked ones,
 * so a frame is not destroyed while it executes and indices stay valid during Tick.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Coroutine handles do not free their frames, so Clear must destroy them.
RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    std::unique_ptr<Chain> chain;
    if (spareChains.empty()) {
        chain = std::make_unique<Chain>();
    } else {
        chain = std::move(spareChains.back());
        spareChains.pop_back();
    }
    chain->id = nextId++;
    chain->owner = Ref<Behaviour>(owner);
    chain->ownerKey = &owner;
    chain->top = routine.Release();
    chain->wait.time = &time;
    chain->wait.current = chain->top;
    chain->top.promise().wait = &chain->wait;
    // The record lives on the heap, so this reference holds even if the routine starts others and
    // the list reallocates.
    Chain& c = *chain;
    chains.push_back(std::move(chain));
    // Like any routine, it runs synchronously up to its first wait.
    Resume(c);
    return {c.id};
}

bool RoutineRunner::Resume(Chain& chain) {
    ++running;
    // Resumes the innermost routine of the chain. An exception does not escape from here: the
    // promise stores it in wait.failure, so the counter is always lowered again.
    chain.wait.current.resume();
    --running;
    if (chain.wait.failure) Fail(chain);
    if (chain.wait.finished) chain.killed = true;
    return !chain.killed;
}

void RoutineRunner::Fail(const Chain& chain) {
    std::string what = "unknown error";
    // Rethrown only to read its message; the error is logged and other chains go on.
    try {
        std::rethrow_exception(chain.wait.failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const Behaviour* owner = chain.owner.get();
    log.Error("routine: a routine of " + (owner ? owner->gameObject().name() : std::string("a destroyed object")) +
              " failed: " + what);
}

// Ids start at 1, so an empty handle matches nothing. A routine may stop itself: it is marked here
// and its frame is freed by a later Compact.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& c : chains)
        if (c->id == handle.id) c->killed = true;
    if (running == 0 && !ticking) Compact();
}

void RoutineRunner::StopAll(const Behaviour& owner) {
    for (auto& c : chains)
        if (c->ownerKey == &owner) c->killed = true;
    for (auto& d : calls)
        if (d.ownerKey == &owner) d.cancelled = true;
    if (running == 0 && !ticking) Compact();
}

int RoutineRunner::Count() const {
    return static_cast<int>(std::count_if(chains.begin(), chains.end(), [](const auto& c) { return !c->killed; }));
}

int RoutineRunner::CountFor(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(chains.begin(), chains.end(),
                                          [&](const auto& c) { return !c->killed && c->ownerKey == &owner; }));
}

// The call is not made here, even with no delay. The due time is absolute game time: at 10 s with
// a delay of 1.5 it is 11.5.
void RoutineRunner::Invoke(Behaviour& owner, std::string method, float delay) {
    if (!owner.type() || !owner.type()->FindMethod(method)) {
        log.Warning("routine: " + owner.gameObject().name() + " has no method \"" + method + "\" to invoke");
        return;
    }
    calls.push_back({Ref<Behaviour>(owner), &owner, std::move(method), static_cast<double>(time.time()) + delay});
}

void RoutineRunner::CancelInvoke(const Behaviour& owner, const std::string* method) {
    // A null method cancels all of this owner's calls. Marked calls stay in the list until the
    // next Compact, which is why IsInvoking skips them.
    for (auto& d : calls)
        if (d.ownerKey == &owner && (!method || d.method == *method)) d.cancelled = true;
}

bool RoutineRunner::IsInvoking(const Behaviour& owner, const std::string& method) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const DelayedCall& d) { return !d.cancelled && d.ownerKey == &owner && d.method == method; });
}

bool RoutineRunner::IsDue(const RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::NONE: return true;
        case RoutineWait::Kind::GAME_TIME: return time.time() >= wait.until;
        case RoutineWait::Kind::REAL_TIME: return time.unscaledTime() >= wait.until;
        // A NextFrame awaited in frame 7 waits for 8, so another check in frame 7 does not resume
        // it.
        case RoutineWait::Kind::FRAME: return static_cast<double>(time.frameCount()) >= wait.until;
    }
    return true;
}

void RoutineRunner::Tick() {
    // Only what was queued before this tick runs now; routines started meanwhile wait their turn.
    ticking = true;
    const size_t chainCount = chains.size();
    for (size_t i = 0; i < chainCount; ++i) {
        Chain& c = *chains[i];
        if (c.killed) continue;
        if (!c.owner) { c.killed = true; continue; }
        if (IsDue(c.wait)) Resume(c);
    }
    // Counted after the routines ran, so a call they queue without delay still runs in this tick,
    // while one queued by another delayed call waits.
    const size_t callCount = calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls[i].cancelled || calls[i].due > time.time()) continue;
        // Marked before the call, so it runs once and the method can queue itself again as a new
        // entry.
        calls[i].cancelled = true;
        Behaviour* owner = calls[i].owner.get();
        if (!owner) continue;
        std::string method = calls[i].method;  // the call may queue more calls and move the vector
        if (const MethodInfo* m = owner->type()->FindMethod(method)) m->Call(*owner, {});
    }
    ticking = false;
    Compact();
}

void RoutineRunner::Compact() {
    std::size_t kept = 0;
    for (std::unique_ptr<Chain>& c : chains) {
        if (c->killed) {
            // Destroying the outermost frame also destroys the routines it is awaiting, since
            // their Routine objects live in it.
            c->top.destroy();
            *c = Chain{};
            spareChains.push_back(std::move(c));
        } else {
            // Survivors slide down in order: with A and C killed in A, B, C, D, B moves to 0 and D
            // to 1, and the list shrinks to 2.
            if (&chains[kept] != &c) chains[kept] = std::move(c);
            ++kept;
        }
    }
    chains.resize(kept);
    std::erase_if(calls, [](const DelayedCall& d) { return d.cancelled; });
}

void RoutineRunner::Clear() {
    for (auto& c : chains) c->killed = true;
    for (auto& d : calls) d.cancelled = true;
    // Compacts without checking running or ticking, so call Clear only outside routines and Tick.
    Compact();
}

}  // namespace engine
