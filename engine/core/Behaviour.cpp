/*
 * Gives behaviours short access to the engine they run in. Routines and delayed calls are handed
 * to the engine's routines object together with this behaviour as owner, so the behaviour itself
 * stores none of them.
 */
#include "engine/core/Behaviour.h"

#include "engine/runtime/Engine.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A routine on an inactive object would never be stopped by deactivation; like a dead owner, refuse it.
    if (!gameObject().activeInHierarchy()) {
        log().Warning("routine: " + gameObject().name() + " is inactive and cannot start a routine");
        // The caller gets a default handle and the routine is dropped without being started.
        return {};
    }
    return engine().routines.Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { engine().routines.Stop(handle); }
void Behaviour::StopAllRoutines() { engine().routines.StopAll(*this); }

void Behaviour::Invoke(std::string_view method, float delay) { engine().routines.Invoke(*this, std::string(method), delay); }
void Behaviour::CancelInvoke(std::string_view method) {
    std::string m(method);
    // The pointer refers to a local string, which lives until the call returns.
    engine().routines.CancelInvoke(*this, &m);
}
// Null takes the place of a method name, so the request is not limited to one method.
void Behaviour::CancelInvoke() { engine().routines.CancelInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(std::string_view method) const { return engine().routines.IsInvoking(*this, std::string(method)); }

const Time& Behaviour::time() const { return engine().time; }
Time& Behaviour::mutableTime() const { return engine().time; }
Random& Behaviour::random() const { return engine().random; }
Random& Behaviour::cosmeticRandom() const { return engine().cosmeticRandom; }
Log& Behaviour::log() const { return engine().log; }

}  // namespace engine
