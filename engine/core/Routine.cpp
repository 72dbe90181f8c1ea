#include "engine/core/Routine.h"

#include <array>
#include <new>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Freed frames wait in a list per size class for the next routine of that size; frames larger than
// the classes (rare) go straight to the heap. A pool per thread, emptied when the thread ends.
class FramePool {
public:
    static constexpr std::size_t CLASS_BYTES = 64;
    static constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB

    ~FramePool() {
        for (Free* head : lists)
            while (head) ::operator delete(std::exchange(head, head->next));
    }

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= CLASSES) return ::operator new(size);
        if (Free* head = lists[c]) {
            lists[c] = head->next;
            return head;
        }
        return ::operator new((c + 1) * CLASS_BYTES);
    }

    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= CLASSES) {
            ::operator delete(frame);
            return;
        }
        lists[c] = new (frame) Free{lists[c]};
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / CLASS_BYTES; }

    std::array<Free*, CLASSES> lists{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Pool().Give(frame, size); }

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
