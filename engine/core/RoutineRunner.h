// Runs the timed routines of every behaviour and the delayed calls by method name. Entries name
// their owner; a dead or deactivated owner ends its routines before they can resume.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Log;
class Time;

class RoutineRunner {
public:
    RoutineRunner(const Time& time, Log& log) : time(time), log(log) {
        // Room for a busy level's routines at once (blinks, turns, traps' pauses), so reaching a new
        // peak in the middle of play does not grow the lists.
        chains.reserve(64);
        spareChains.reserve(64);
    }
    ~RoutineRunner();

    /// Runs the routine up to its first wait; it stays queued when it did not end there.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    /// Number of routines queued (all owners).
    int Count() const;
    int CountFor(const Behaviour& owner) const;

    void Invoke(Behaviour& owner, std::string method, float delay);
    void CancelInvoke(const Behaviour& owner, const std::string* method);
    bool IsInvoking(const Behaviour& owner, const std::string& method) const;

    /// Resumes the routines and calls the delayed calls that are due.
    void Tick();
    /// Drops everything (scene teardown).
    void Clear();

private:
    struct Chain {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;  // identity only, never dereferenced
        Routine::Handle top;
        RoutineWait wait;
        bool killed = false;
    };
    struct DelayedCall {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        double due;
        bool cancelled = false;
    };

    bool Resume(Chain& chain);
    bool IsDue(const RoutineWait& wait) const;
    void Compact();
    void Fail(const Chain& chain);

    const Time& time;
    Log& log;
    std::vector<std::unique_ptr<Chain>> chains;
    // Records of ended routines, reused by the next ones started.
    std::vector<std::unique_ptr<Chain>> spareChains;
    std::vector<DelayedCall> calls;
    std::uint64_t nextId = 1;
    int running = 0;     // routines being resumed right now
    bool ticking = false;  // inside Tick: entries are only marked, never erased
};

}  // namespace engine
