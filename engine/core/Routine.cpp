#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineWait& w = *h.promise().wait;
    w.kind = RoutineWait::Kind::GAME_TIME;
    w.until = static_cast<double>(w.time->time()) + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineWait& w = *h.promise().wait;
    w.kind = RoutineWait::Kind::REAL_TIME;
    w.until = static_cast<double>(w.time->unscaledTime()) + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineWait& w = *h.promise().wait;
    w.kind = RoutineWait::Kind::FRAME;
    w.until = static_cast<double>(w.time->frameCount() + 1);
}

}  // namespace engine
