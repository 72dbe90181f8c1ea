/*
 * Starts a routine that waits out the delay, then calls the action.
 */
#include "game/core/Utility.h"

void Utility::Invoke(engine::Behaviour& behaviour, std::function<void()> action, float delay) {
    behaviour.StartRoutine(InvokeRoutine(std::move(action), delay));
}

// The action is taken by value so that the coroutine frame owns it across the wait.
engine::Routine Utility::InvokeRoutine(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    action();
}
