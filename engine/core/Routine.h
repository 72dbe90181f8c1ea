// Timed routines as C++20 coroutines. A routine is started on a behaviour, which owns it: it never
// resumes after its owner is destroyed or deactivated. Routines take their arguments by value.
//
//   engine::Routine Door::Open() {
//       co_await engine::WaitForSeconds{0.5f};   // game time; frozen at time scale 0
//       co_await engine::NextFrame{};             // one rendered frame
//       co_await SlideOpen();                      // another routine, run to its end
//   }
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a running routine chain waits for; owned by the engine's routine runner.
class Time;

struct RoutineWait {
    enum class Kind { NONE, GAME_TIME, REAL_TIME, FRAME };
    const Time* time = nullptr;
    Kind kind = Kind::NONE;
    double until = 0;  // seconds of game or real time, or a frame number
    std::coroutine_handle<> current;  // the innermost routine of the chain, resumed when due
    bool finished = false;
    std::exception_ptr failure;
};

class Routine {
public:
    struct promise_type {
        // Routine frames come from a recycling pool: gameplay starts routines all the time (a turn,
        // a swing, a death), and a steady game should not touch the heap for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        RoutineWait* wait = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.wait->current = p.continuation;
                    return p.continuation;
                }
                p.wait->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { wait->failure = std::current_exception(); wait->finished = true; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle = std::exchange(o.handle, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    /// Hands the coroutine frame over to the runner that will own it.
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = handle.promise();
        child.wait = parent.promise().wait;
        child.continuation = parent;
        child.wait->kind = RoutineWait::Kind::NONE;
        child.wait->current = handle;
        return handle;
    }
    void await_resume() const {
        if (handle && handle.promise().wait && handle.promise().wait->failure) std::rethrow_exception(handle.promise().wait->failure);
    }

private:
    void Reset() { if (handle) handle.destroy(); handle = {}; }
    Handle handle;
};

/// Waits this many seconds of game time (scaled).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, which goes on at time scale 0.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next rendered frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Names a started routine so it can be stopped; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
